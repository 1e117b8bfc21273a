#include "masterdata/company_editor.h"

#include <system_error>

#include "core/wait_questions.h"
#include "masterdata/employee_file.h"
#include "masterdata/messages.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 1267;
constexpr int kTextoPreguntaNombre = 1266;
constexpr int kTextoPreguntaLinea2 = 1268;
constexpr int kTextoEditarLinea2 = 1287;
constexpr int kTextoEliminarEmpresa = 1282;
constexpr int kTextoEliminarArchivo = 1286;

std::string Clave(const std::string& archivo) { return UCase(NombreArchivoTXT(archivo)); }

// A field's prompt: an answer with a backslash is refused, told, and the
// prompt asked again with what it proposed first.
void PedirCampo(const EdicionMaestros& e, const std::string& pregunta, const std::string& inicial,
                const Vigencia& vida, std::function<void(std::optional<std::string>)> alResponder) {
  ConsultarTexto(e.dialogos, pregunta, e.textos[kTextoTitulo], inicial,
                 vida.Mientras([e, pregunta, inicial, &vida, alResponder](std::optional<std::string> r) {
                   if (!r || CampoEmpresaValido(*r)) return alResponder(std::move(r));
                   e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::EmpresaConBarra, e.idioma), Botones::Ok,
                                     e.textos[kTextoTitulo], Icono::Exclamacion);
                   PedirCampo(e, pregunta, inicial, vida, alResponder);
                 }));
}

// The cell of column `columna` (name, second line, employee file).
template <typename E>
auto* Celda(E& empresa, int columna) {
  return columna == 0 ? &empresa.Nombre : columna == 1 ? &empresa.Linea2 : &empresa.ArchivoLegajos;
}

// The first free row; -1 (and the operator told) when the list is full.
int FilaLibre(const EdicionMaestros& e) {
  const GrillaEmpresas& g = e.datos.empresas;
  for (int i = 0; i < kCantidadEmpresas; ++i)
    if (g[static_cast<size_t>(i)].Libre()) return i;
  e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::EmpresasLlenas, e.idioma, std::to_string(kCantidadEmpresas)),
                    Botones::Ok, e.textos[kTextoTitulo], Icono::Exclamacion);
  return -1;
}

// The row that holds `empresa` now: `fila` while it still does, else the
// first other that does; -1 when it is gone.
int FilaDe(const GrillaEmpresas& g, const Empresa& empresa, int fila) {
  if (empresa.Libre()) return -1;
  if (fila >= 0 && fila < kCantidadEmpresas && g[static_cast<size_t>(fila)] == empresa) return fila;
  for (int i = 0; i < kCantidadEmpresas; ++i)
    if (g[static_cast<size_t>(i)] == empresa) return i;
  return -1;
}

// Row `fila` leaves the list, the rows below moving up.
void QuitarEmpresa(DatosMaestros& d, int fila) {
  GrillaEmpresas& g = d.empresas;
  for (int i = fila; i + 1 < kCantidadEmpresas; ++i) g[static_cast<size_t>(i)] = g[static_cast<size_t>(i + 1)];
  g[kCantidadEmpresas - 1] = Empresa{};
  int& marcada = d.empresaMarcada;
  if (marcada == fila) marcada = 0;
  else if (marcada > fila) --marcada;
}

}  // namespace

int OtraEmpresaConArchivo(const GrillaEmpresas& g, const std::string& archivo, int excepto) {
  if (archivo.empty()) return -1;
  const std::string clave = Clave(archivo);
  for (int i = 0; i < kCantidadEmpresas; ++i) {
    const Empresa& e = g[static_cast<size_t>(i)];
    if (i != excepto && !e.Libre() && !e.ArchivoLegajos.empty() && Clave(e.ArchivoLegajos) == clave) return i;
  }
  return -1;
}

std::string NuevoArchivoLegajos(const GrillaEmpresas& g, const std::filesystem::path& carpeta, int excepto) {
  // The stored prefix ("Emples"), so files of other installations match.
  const std::string prefijo = "Emples";
  for (int k = 0; k < 100; ++k) {
    const std::string nombre = prefijo + Cero(k, 2) + ".TXT";
    std::error_code ec;
    const auto ruta = RutaArchivoLegajos(carpeta, nombre);
    if (ruta && std::filesystem::exists(*ruta, ec)) continue;
    if (OtraEmpresaConArchivo(g, nombre, excepto) >= 0) continue;
    return nombre;
  }
  return "";
}

void AgregarEmpresa(const EdicionMaestros& e, const Vigencia& vida, std::function<void(int)> hecho) {
  if (FilaLibre(e) < 0) return hecho(-1);
  PedirCampo(e, e.textos[kTextoPreguntaNombre], "", vida, [e, &vida, hecho](std::optional<std::string> nombre) {
    if (!nombre || nombre->empty()) return hecho(-1);
    PedirCampo(e, e.textos[kTextoPreguntaLinea2], "", vida,
               [e, nombre = *nombre, hecho](std::optional<std::string> linea2) {
                 // The list as it is now: a row taken meanwhile is not taken again.
                 const int fila = FilaLibre(e);
                 if (fila < 0) return hecho(-1);
                 GrillaEmpresas& g = e.datos.empresas;
                 g[static_cast<size_t>(fila)] =
                     Empresa{nombre, linea2.value_or(""), NuevoArchivoLegajos(g, e.carpeta, fila)};
                 hecho(fila);
               });
  });
}

void EliminarEmpresa(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho) {
  if (fila < 0 || fila >= kCantidadEmpresas) return hecho(false);
  const Empresa empresa = e.datos.empresas[static_cast<size_t>(fila)];
  const std::string& titulo = e.textos[kTextoTitulo];
  Consultar(
      e.dialogos,
      Mensaje{e.textos[kTextoEliminarEmpresa] + empresa.Nombre, titulo, Botones::YesNoCancel, Icono::Pregunta,
              kBotonNo},
      vida.Mientras([e, fila, empresa, titulo, &vida, hecho](Respuesta r) {
        const GrillaEmpresas& g = e.datos.empresas;
        const int actual = FilaDe(g, empresa, fila);
        if (r != Respuesta::Yes || actual < 0) return hecho(false);
        // The employee file the company's employees are in (the ".TXT"
        // form), named in the question; only a bare name in the program
        // folder, and never a file another company uses.
        const std::string archivo = NombreArchivoTXT(empresa.ArchivoLegajos);
        const auto ruta = RutaArchivoLegajos(e.carpeta, archivo);
        std::error_code ec;
        if (!ruta || !std::filesystem::exists(*ruta, ec)) {
          QuitarEmpresa(e.datos, actual);
          return hecho(true);
        }
        if (const int otra = OtraEmpresaConArchivo(g, empresa.ArchivoLegajos, actual); otra >= 0) {
          e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoCompartido, e.idioma, ruta->filename().string(),
                                          g[static_cast<size_t>(otra)].Nombre),
                            Botones::Ok, titulo, Icono::Informacion);
          QuitarEmpresa(e.datos, actual);
          return hecho(true);
        }
        Consultar(e.dialogos,
                  Mensaje{e.textos[kTextoEliminarArchivo] + " (" + ruta->filename().string() + ")", titulo,
                          Botones::YesNoCancel, Icono::Pregunta, kBotonNo},
                  vida.Mientras([e, actual, empresa, titulo, ruta = *ruta, hecho](Respuesta r) {
                    // Looked at again: the company still there, and its file
                    // still nobody else's.
                    const int ahora = FilaDe(e.datos.empresas, empresa, actual);
                    if (r != Respuesta::Yes || ahora < 0 ||
                        OtraEmpresaConArchivo(e.datos.empresas, empresa.ArchivoLegajos, ahora) >= 0)
                      return hecho(false);
                    std::error_code ec;
                    std::filesystem::remove(ruta, ec);
                    if (ec)
                      e.dialogos.MsgBox(
                          TextoMaestros(MensajeMaestros::ArchivoNoEliminado, e.idioma, ruta.filename().string()),
                          Botones::Ok, titulo, Icono::Error);
                    QuitarEmpresa(e.datos, ahora);
                    hecho(true);
                  }));
      }));
}

void EditarEmpresa(const EdicionMaestros& e, int fila, int columna, const Vigencia& vida,
                   std::function<void(bool)> hecho) {
  if (fila < 0 || fila >= kCantidadEmpresas || columna < 0 || columna > 2) return hecho(false);
  const Empresa empresa = e.datos.empresas[static_cast<size_t>(fila)];
  std::string pregunta;
  switch (columna) {
    case 0: pregunta = e.textos[kTextoPreguntaNombre]; break;
    case 1: pregunta = e.textos[kTextoEditarLinea2]; break;
    default: break;
  }
  const std::string* celda = Celda(empresa, columna);
  PedirCampo(e, pregunta, *celda, vida, [e, fila, columna, empresa, hecho](std::optional<std::string> r) {
    // The answer goes to the row the prompt named, while it still holds
    // what it held then.
    if (!r || r->empty() || e.datos.empresas[static_cast<size_t>(fila)] != empresa) return hecho(false);
    *Celda(e.datos.empresas[static_cast<size_t>(fila)], columna) = *r;
    hecho(true);
  });
}

void AplicarEmpresas(EdicionMaestros& e, ListaFija<kCantidadEmpresas>& tabla) {
  GrillaEmpresas& g = e.datos.empresas;
  int n = 0;
  for (int i = 0; i < kCantidadEmpresas; ++i) {
    Empresa& empresa = g[static_cast<size_t>(i)];
    if (empresa.Libre()) continue;
    if (empresa.ArchivoLegajos.empty()) empresa.ArchivoLegajos = NuevoArchivoLegajos(g, e.carpeta, i);
    tabla.Fijar(++n, UnirEmpresa(empresa));
  }
  for (int k = n + 1; k <= kCantidadEmpresas; ++k) tabla.Fijar(k, std::string(kEmpresaVaciaEntrada));
}

void DescartarEmpresas(DatosMaestros& d, const ListaFija<kCantidadEmpresas>& tabla) {
  FilasDeEmpresas(d.empresas, tabla);
  // The tick goes back to the current company's row, wherever a dropped
  // deletion had moved it.
  const std::string clave = Clave(d.actual.EmpresaArchivoLegajos);
  d.empresaMarcada = 0;
  for (int i = 0; i < kCantidadEmpresas; ++i) {
    const Empresa& e = d.empresas[static_cast<size_t>(i)];
    if (!e.Libre() && e.Nombre == d.actual.EmpresaNombre && Clave(e.ArchivoLegajos) == clave) {
      d.empresaMarcada = i;
      break;
    }
  }
}

}  // namespace vw
