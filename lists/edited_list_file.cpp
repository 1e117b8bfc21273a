/*
 * Keeps the name and frame caption of the list file being edited and carries out its reads, writes
 * and deletion. The editor hands each save a function that makes the lines and one that receives
 * the outcome. Both saves meet in one write step, which resolves the name against the program
 * folder and reports a failure to the operator.
 */
#include "lists/edited_list_file.h"

#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kSinNombre = 397;
constexpr int kAtencion = 434;
constexpr int kSinRegistros = 797;

std::string SinCarpeta(const std::string& ruta) {
  // Either slash ends a folder, so "a/b\c.txt" gives "c.txt".
  const auto p = ruta.find_last_of("/\\");
  return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

}  // namespace

ArchivoEditado::ArchivoEditado(const Entorno& entorno, const TablaTextos& textos, int idioma, std::string filtro)
    : entorno_(entorno), textos_(textos), idioma_(idioma), filtro_(std::move(filtro)) {}

void ArchivoEditado::Tomar(const std::string& nombre) {
  nombre_ = nombre;
  if (!nombre_.empty()) marco_ = SinCarpeta(nombre_);
}

void ArchivoEditado::SinNombre() { marco_ = textos_[kSinNombre]; }

std::optional<ArchivoLista> ArchivoEditado::Leer() const {
  return LeerArchivoLista(ResolverNombre(entorno_.carpeta, nombre_));
}

void ArchivoEditado::Borrar() const {
  if (!nombre_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, nombre_));
}

void ArchivoEditado::ElegirParaAbrir(AlElegirArchivo elegido) const {
  ElegirArchivoParaAbrir(entorno_, filtro_, std::move(elegido));
}

bool ArchivoEditado::Escribir(const std::string& nombre, const Lineas& lineas) const {
  // The only place where `lineas` is called, so a cancelled dialog never builds the list.
  if (GrabarArchivoLista(ResolverNombre(entorno_.carpeta, nombre), lineas())) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, nombre), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

void ArchivoEditado::Guardar(bool vacia, Lineas lineas, Guardado guardado) {
  // `vacia` matters only on the way to GuardarComo: with a name, the lines are written even when
  // the list is empty.
  if (nombre_.empty()) return GuardarComo(vacia, std::move(lineas), std::move(guardado));
  const bool escrito = Escribir(nombre_, lineas);
  if (guardado) guardado(escrito);
}

void ArchivoEditado::GuardarComo(bool vacia, Lineas lineas, Guardado guardado) {
  if (vacia) {
    entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
    Borrar();
    if (guardado) guardado(true);
    return;
  }
  ElegirArchivoParaGuardar(entorno_, filtro_,
                           vida_.Mientras([this, lineas = std::move(lineas), guardado = std::move(guardado)](
                                              std::optional<std::string> elegido) {
                             // A cancelled dialog stops at the first test, before `*elegido` is
                             // read. The name is taken only after the write, so a failure leaves
                             // the former one in force.
                             const bool escrito = elegido && Escribir(*elegido, lineas);
                             if (escrito) Tomar(*elegido);
                             if (guardado) guardado(escrito);
                           }));
}

}  // namespace vw
