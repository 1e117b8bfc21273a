#include "masterdata/company_editor.h"

#include <system_error>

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

// An answer that may go into a field; a backslash is refused and told.
std::optional<std::string> Campo(EdicionMaestros& e, const std::string& pregunta, const std::string& inicial) {
  for (;;) {
    auto r = e.dialogos.InputBox(pregunta, e.textos[kTextoTitulo], inicial);
    if (!r || CampoEmpresaValido(*r)) return r;
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::EmpresaConBarra, e.idioma), Botones::Ok, e.textos[kTextoTitulo],
                      Icono::Exclamacion);
  }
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

int AgregarEmpresa(EdicionMaestros& e) {
  GrillaEmpresas& g = e.datos.empresas;
  int fila = -1;
  for (int i = 0; i < kCantidadEmpresas && fila < 0; ++i)
    if (g[static_cast<size_t>(i)].Libre()) fila = i;
  if (fila < 0) {
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::EmpresasLlenas, e.idioma, std::to_string(kCantidadEmpresas)),
                      Botones::Ok, e.textos[kTextoTitulo], Icono::Exclamacion);
    return -1;
  }
  const auto nombre = Campo(e, e.textos[kTextoPreguntaNombre], "");
  if (!nombre || nombre->empty()) return -1;
  Empresa nueva{*nombre, "", ""};
  nueva.Linea2 = Campo(e, e.textos[kTextoPreguntaLinea2], "").value_or("");
  nueva.ArchivoLegajos = NuevoArchivoLegajos(g, e.carpeta, fila);
  g[static_cast<size_t>(fila)] = std::move(nueva);
  return fila;
}

bool EliminarEmpresa(EdicionMaestros& e, int fila) {
  GrillaEmpresas& g = e.datos.empresas;
  if (fila < 0 || fila >= kCantidadEmpresas) return false;
  const Empresa empresa = g[static_cast<size_t>(fila)];
  const std::string& titulo = e.textos[kTextoTitulo];
  if (e.dialogos.MsgBox(Mensaje{e.textos[kTextoEliminarEmpresa] + empresa.Nombre, titulo, Botones::YesNoCancel,
                                Icono::Pregunta, kBotonNo}) != Respuesta::Yes)
    return false;

  // The employee file the company's employees are in (the ".TXT" form),
  // named in the question; only a bare name in the program folder, and
  // never a file another company uses.
  const std::string archivo = NombreArchivoTXT(empresa.ArchivoLegajos);
  const auto ruta = RutaArchivoLegajos(e.carpeta, archivo);
  std::error_code ec;
  if (ruta && std::filesystem::exists(*ruta, ec)) {
    const int otra = OtraEmpresaConArchivo(g, empresa.ArchivoLegajos, fila);
    if (otra >= 0) {
      e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoCompartido, e.idioma, ruta->filename().string(),
                                      g[static_cast<size_t>(otra)].Nombre),
                        Botones::Ok, titulo, Icono::Informacion);
    } else {
      if (e.dialogos.MsgBox(Mensaje{e.textos[kTextoEliminarArchivo] + " (" + ruta->filename().string() + ")",
                                    titulo, Botones::YesNoCancel, Icono::Pregunta, kBotonNo}) != Respuesta::Yes)
        return false;
      std::filesystem::remove(*ruta, ec);
      if (ec)
        e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoNoEliminado, e.idioma, ruta->filename().string()),
                          Botones::Ok, titulo, Icono::Error);
    }
  }
  for (int i = fila; i + 1 < kCantidadEmpresas; ++i) g[static_cast<size_t>(i)] = g[static_cast<size_t>(i + 1)];
  g[kCantidadEmpresas - 1] = Empresa{};
  int& marcada = e.datos.empresaMarcada;
  if (marcada == fila) marcada = 0;
  else if (marcada > fila) --marcada;
  return true;
}

bool EditarEmpresa(EdicionMaestros& e, int fila, int columna) {
  if (fila < 0 || fila >= kCantidadEmpresas) return false;
  Empresa& empresa = e.datos.empresas[static_cast<size_t>(fila)];
  std::string pregunta;
  std::string* celda = nullptr;
  switch (columna) {
    case 0: pregunta = e.textos[kTextoPreguntaNombre]; celda = &empresa.Nombre; break;
    case 1: pregunta = e.textos[kTextoEditarLinea2]; celda = &empresa.Linea2; break;
    case 2: celda = &empresa.ArchivoLegajos; break;
    default: return false;
  }
  const auto r = Campo(e, pregunta, *celda);
  if (!r || r->empty()) return false;
  *celda = *r;
  return true;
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
