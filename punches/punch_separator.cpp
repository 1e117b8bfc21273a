/*
 * SepararFichadas loads the card lists into hash sets, cuts each punch line's card at the place
 * UbicarTarjeta finds, and notes line numbers per company before anything is written. List cards
 * and line cards both pass through ValorTarjetaSeparacion, and must go on doing so for them to
 * match. The writes then run in a fixed order: company files, the leftover file, removal of empty
 * outputs, and last the punch file's deletion. Failures that stop the split return through
 * Terminar, which logs them, before that deletion is reached.
 */
#include "punches/punch_separator.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "core/error_texts.h"
#include "core/logs.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_separator_file.h"

namespace vw {

namespace {

constexpr int kErrorArchivoNoEncontrado = 53;
constexpr int kErrorAcceso = 75;
constexpr int64_t kAnchoMaximoTarjeta = 16;

// Callers come here with ok still false, so the error is logged under the given number with motivo
// in parentheses, and the same result goes back to be returned at once.
ResultadoSeparacion Terminar(const Entorno& entorno, ResultadoSeparacion r, int numeroError) {
  if (!r.ok) GrabarError(entorno, kRutinaSeparador, numeroError, DescripcionError(numeroError) + " (" + r.motivo + ")");
  return r;
}

// Outputs of the run's companies that hold nothing are removed, as the
// split always left no empty company file behind.
void BorrarSalidasVacias(const std::vector<std::filesystem::path>& salidas) {
  // The error_code overloads keep a file-system fault from throwing; a failed size query gives a
  // value other than 0, so that file stays. A company without a path has an empty entry here,
  // which is no regular file and is passed over.
  for (const auto& s : salidas) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(s, ec) && std::filesystem::file_size(s, ec) == 0 && !ec)
      std::filesystem::remove(s, ec);
  }
}

}  // namespace

std::optional<UbicacionTarjeta> UbicarTarjeta(std::string_view formato) {
  const size_t barra = formato.find('\\');
  const std::string_view plantilla = barra == std::string_view::npos ? formato : formato.substr(barra + 1);
  const size_t ttt = plantilla.find("ttt");
  if (ttt == std::string_view::npos) return std::nullopt;
  // The position counts inside the layout text, the width over the whole field: "01\hhmm ttttt"
  // has "ttt" at index 5 after the "\", so posicion is 6 and ancho 5.
  int64_t mayor = 0, actual = 0;
  for (const char c : formato) {
    actual = (c == 't' || c == 'T') ? actual + 1 : 0;
    mayor = std::max(mayor, actual);
  }
  UbicacionTarjeta u;
  u.posicion = static_cast<int64_t>(ttt) + 1;
  u.ancho = std::clamp<int64_t>(mayor, 3, kAnchoMaximoTarjeta);
  return u;
}

std::string NombreArchivoSinEmpresa(std::string_view serie) {
  return "SEP" + SerieCincoDigitos(serie) + std::string(kExtensionSinEmpresa);
}

ResultadoSeparacion SepararFichadas(const Entorno& entorno, const PedidoSeparacion& pedido,
                                    const std::function<void(int)>& progreso) {
  ResultadoSeparacion r;
  const std::string nombreSeparacion = NombreArchivoSeparacion(pedido.serie);
  const auto lineasSeparacion = LeerLineas(entorno.Archivo(nombreSeparacion));
  if (!lineasSeparacion) {
    r.estado = EstadoSeparacion::SinArchivoSeparacion;
    r.motivo = "no existe " + nombreSeparacion + "; " + pedido.archivoFichadas + " queda sin separar";
    return Terminar(entorno, r, kErrorArchivoNoEncontrado);
  }
  const ContenidoSeparacion separacion = LeerSeparacion(*lineasSeparacion);
  // Six companies in the file give cantidad 4 and empresasIgnoradas 2. The vectors built below
  // share the company index i, which stays under cantidad.
  const size_t cantidad = std::min<size_t>(separacion.empresas.size(), kMaxEmpresasSeparacion);
  r.empresasIgnoradas = static_cast<int>(separacion.empresas.size() - cantidad);

  std::vector<std::unordered_set<std::string>> listas(cantidad);
  std::vector<std::filesystem::path> salidas(cantidad);
  for (size_t i = 0; i < cantidad; ++i) {
    for (const auto& t : separacion.empresas[i].tarjetas) listas[i].insert(ValorTarjetaSeparacion(t));
    if (!separacion.empresas[i].ruta.empty())
      salidas[i] = ResolverNombre(entorno.carpeta, separacion.empresas[i].ruta);
  }

  const auto ubicacion = UbicarTarjeta(pedido.formatoRegistro);
  if (!ubicacion) {
    r.estado = EstadoSeparacion::SinPosicionTarjeta;
    r.motivo = "el formato del reloj " + pedido.serie + " no tiene campo de tarjeta (ttt); " +
               pedido.archivoFichadas + " queda sin separar";
    return Terminar(entorno, r, kErrorAcceso);
  }

  const auto fichadas = ResolverNombre(entorno.carpeta, pedido.archivoFichadas);
  std::error_code ec;
  // A missing punch file is a success, but it is tested after the separation file and the layout,
  // so a clock lacking either of those is reported even when it has no punches.
  if (!std::filesystem::exists(fichadas, ec)) {
    BorrarSalidasVacias(salidas);
    r.estado = EstadoSeparacion::SinFichadas;
    r.ok = true;
    return r;
  }
  const auto contenido = LeerArchivo(fichadas);
  if (!contenido) {
    r.estado = EstadoSeparacion::ErrorLectura;
    r.motivo = "no se pudo leer " + pedido.archivoFichadas;
    return Terminar(entorno, r, kErrorAcceso);
  }
  const std::vector<std::string> lineas = PartirLineas(*contenido);
  r.lineas = static_cast<int>(lineas.size());

  // Which lines each company takes; the rest have no company.
  std::vector<std::vector<size_t>> porEmpresa(cantidad);
  std::vector<bool> sinDestino(lineas.size(), false);
  int ultimo = -1;
  if (progreso) progreso(ultimo = 0);
  for (size_t n = 0; n < lineas.size(); ++n) {
    const std::string clave = ValorTarjetaSeparacion(Mid(lineas[n], ubicacion->posicion, ubicacion->ancho));
    bool tomada = false;
    for (size_t i = 0; i < cantidad; ++i) {
      // There is no break after a match, because a card listed under two companies must put its
      // line in both.
      if (listas[i].count(clave) == 0) continue;
      porEmpresa[i].push_back(n);
      tomada = true;
    }
    sinDestino[n] = !tomada;
    // Progress is reported only when the whole percentage changes: three lines give 33, 66 and
    // 100. An empty file never enters the loop, so nothing is divided by zero and the last value
    // sent is 0.
    if (progreso) {
      const int p = static_cast<int>((n + 1) * 100 / lineas.size());
      if (p != ultimo) progreso(ultimo = p);
    }
  }

  for (size_t i = 0; i < cantidad; ++i) {
    if (porEmpresa[i].empty()) continue;
    std::vector<std::string> bloque;
    bloque.reserve(porEmpresa[i].size());
    for (const size_t n : porEmpresa[i]) bloque.push_back(lineas[n]);
    // A company without an output path skips the write and is handled like one whose write failed.
    if (!salidas[i].empty() && AgregarLineas(salidas[i], bloque)) continue;
    // An output that cannot take its lines: they are kept with the others
    // that found no company, so none is lost.
    r.salidasFallidas.push_back(separacion.empresas[i].ruta.empty() ? "(empresa " + std::to_string(i + 1) + " sin archivo)"
                                                                    : separacion.empresas[i].ruta);
    // The mark is per line, so a line refused by two outputs is left over once. A line that
    // another company did take is marked as well, and then stands in both files.
    for (const size_t n : porEmpresa[i]) sinDestino[n] = true;
  }

  std::vector<std::string> sobrantes;
  for (size_t n = 0; n < lineas.size(); ++n)
    if (sinDestino[n]) sobrantes.push_back(lineas[n]);
  if (!sobrantes.empty()) {
    const auto carpeta = fichadas.has_parent_path() ? fichadas.parent_path() : entorno.carpeta;
    r.archivoSinEmpresa = ResolverNombre(carpeta, NombreArchivoSinEmpresa(pedido.serie));
    // This write must succeed before the punch file may go, since these lines have no other place.
    if (!AgregarLineas(r.archivoSinEmpresa, sobrantes)) {
      r.estado = EstadoSeparacion::ErrorEscritura;
      r.motivo = "no se pudo escribir " + r.archivoSinEmpresa.string() + "; " + pedido.archivoFichadas +
                 " queda sin borrar";
      BorrarSalidasVacias(salidas);
      return Terminar(entorno, r, kErrorAcceso);
    }
    r.lineasSinEmpresa = static_cast<int>(sobrantes.size());
  }
  BorrarSalidasVacias(salidas);

  // An empty punch file stays where it is, with fichadasBorradas false and no error. When a file
  // with content cannot be deleted, the split still ends ok; motivo and the log tell of it.
  if (!contenido->empty()) {
    r.fichadasBorradas = std::filesystem::remove(fichadas, ec) && !ec;
    if (!r.fichadasBorradas) {
      r.motivo = "no se pudo borrar " + pedido.archivoFichadas + " ya separado";
      GrabarError(entorno, kRutinaSeparador, kErrorAcceso, DescripcionError(kErrorAcceso) + " (" + r.motivo + ")");
    }
  }
  r.estado = EstadoSeparacion::Separado;
  r.ok = true;
  // The leftover file can be named here: an output fails only when it had lines, and those lines
  // made sobrantes non-empty.
  if (!r.salidasFallidas.empty()) {
    std::string lista;
    for (const auto& s : r.salidasFallidas) lista += (lista.empty() ? "" : ", ") + s;
    GrabarError(entorno, kRutinaSeparador, kErrorAcceso,
                DescripcionError(kErrorAcceso) + " (" + lista + "; sus fichadas quedan en " +
                    r.archivoSinEmpresa.string() + ")");
  }
  if (r.lineasSinEmpresa > 0)
    GrabarTrace(entorno, "Separado: " + std::to_string(r.lineasSinEmpresa) + " fichadas sin empresa en " +
                             r.archivoSinEmpresa.string());
  if (r.empresasIgnoradas > 0)
    GrabarTrace(entorno, nombreSeparacion + ": " + std::to_string(r.empresasIgnoradas) +
                             " empresas despu\xE9s de la cuarta no se separan");
  return r;
}

}  // namespace vw
