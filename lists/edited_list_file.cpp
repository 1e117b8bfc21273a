#include "lists/edited_list_file.h"

#include "lists/card_list_file.h"
#include "lists/list_file_choice.h"
#include "lists/list_texts.h"
#include "platform/program_folder.h"

namespace vw {

namespace {

constexpr int kSinNombre = 397;
constexpr int kAtencion = 434;
constexpr int kSinRegistros = 797;

std::string SinCarpeta(const std::string& ruta) {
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

std::optional<std::vector<std::string>> ArchivoEditado::Leer() const {
  return LeerArchivoLista(ResolverNombre(entorno_.carpeta, nombre_));
}

void ArchivoEditado::Borrar() const {
  if (!nombre_.empty()) BorrarArchivoLista(ResolverNombre(entorno_.carpeta, nombre_));
}

std::optional<std::string> ArchivoEditado::ElegirParaAbrir() const { return ElegirArchivoParaAbrir(entorno_, filtro_); }

bool ArchivoEditado::Escribir(const std::string& nombre, const Lineas& lineas) const {
  if (GrabarArchivoLista(ResolverNombre(entorno_.carpeta, nombre), lineas())) return true;
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, nombre), Botones::Ok, textos_[kAtencion], Icono::Exclamacion);
  return false;
}

bool ArchivoEditado::Guardar(bool vacia, const Lineas& lineas) {
  if (nombre_.empty()) return GuardarComo(vacia, lineas);
  return Escribir(nombre_, lineas);
}

bool ArchivoEditado::GuardarComo(bool vacia, const Lineas& lineas) {
  if (vacia) {
    entorno_.dialogos.MsgBox(textos_[kSinRegistros]);
    Borrar();
    return true;
  }
  const auto elegido = ElegirArchivoParaGuardar(entorno_, filtro_);
  if (!elegido || !Escribir(*elegido, lineas)) return false;
  Tomar(*elegido);
  return true;
}

}  // namespace vw
