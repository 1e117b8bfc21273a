#include "punches/capture_files.h"

#include <system_error>
#include <unordered_map>

#include "platform/log_text.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/punch_output.h"

namespace vw {

namespace {

bool DosDigitos(std::string_view t, size_t p) {
  return p + 2 <= t.size() && t[p] >= '0' && t[p] <= '9' && t[p + 1] >= '0' && t[p + 1] <= '9';
}

int Numero(std::string_view t, size_t p) { return (t[p] - '0') * 10 + (t[p + 1] - '0'); }

// Writes the lines, or deletes the file when none is left.
bool Reescribir(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  if (!lineas.empty()) return EscribirLineas(archivo, lineas);
  std::error_code ec;
  std::filesystem::remove(archivo, ec);
  return !ec;
}

}  // namespace

std::filesystem::path RutaHistorico(const Entorno& entorno, std::string_view directorioACU) {
  std::string dir(directorioACU);
  if (dir.empty()) dir = "ACU\\";
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return entorno.Archivo(dir + std::string(kArchivoHistorico));
}

bool AgregarHistorico(const Entorno& entorno, std::string_view directorioACU,
                      const std::vector<std::string>& lineas) {
  const auto ruta = RutaHistorico(entorno, directorioACU);
  CrearCarpeta(ruta.parent_path());
  std::error_code ec;
  if (std::filesystem::exists(ruta, ec))
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  if (lineas.empty()) return true;
  return AgregarLineas(ruta, lineas);
}

bool ValidarFyH(std::string_view t) {
  if (t.size() < 14 || t[2] != '/' || t[5] != '/' || t[8] != ' ' || t[11] != ':') return false;
  for (size_t p : {0u, 3u, 6u, 9u, 12u})
    if (!DosDigitos(t, p)) return false;
  return FechaValida(2000 + Numero(t, 6), Numero(t, 3), Numero(t, 0)) &&
         HoraValida(Numero(t, 9), Numero(t, 12), 0);
}

bool GuardarBadFichadas(const Entorno& entorno, std::string_view serie, const FechaHora& ahora,
                        const std::vector<std::string>& rechazadas) {
  if (rechazadas.empty()) return true;
  std::vector<std::string> bloque;
  bloque.push_back("-- Serie: " + TextoDeLog(serie));
  bloque.push_back("-- Comunicaci\xF3n: " + Format(ahora, "dd/MM/yyyy hh:nn:ss"));
  for (const std::string& l : rechazadas) bloque.push_back(TextoDeLog(l));
  bloque.emplace_back();
  return AgregarLineas(entorno.Archivo(kArchivoBadRegis), bloque);
}

std::vector<std::string> UnificarFichadas(const std::vector<std::string>& lineas,
                                          int digitosTarjeta) {
  std::vector<std::string> salida;
  std::string pendiente;
  bool unida = false;
  auto soltar = [&] {
    // A punch line that got no continuation is kept as it is rather than
    // lost: its card is incomplete, but the punch is there.
    if (!pendiente.empty() && !unida) salida.push_back(pendiente);
  };
  for (const std::string& linea : lineas) {
    const std::string codigo = Right(linea, 2);
    if (codigo != "26" && codigo != "27") {
      soltar();
      pendiente = linea;
      unida = false;
      continue;
    }
    if (pendiente.empty()) continue;
    const int64_t b = InStr(pendiente, " ");
    if (b < 1) continue;
    const std::string continuacion = Mid(linea, b - digitosTarjeta);
    salida.push_back(Right(Left(pendiente, b - 1), digitosTarjeta) +
                     Left(continuacion, static_cast<int64_t>(continuacion.size()) - 2) +
                     Right(pendiente, 2));
    unida = true;
  }
  soltar();
  return salida;
}

bool LineaDelReloj(std::string_view linea, std::string_view serie) {
  const auto campos = LeerLineaCaptura(linea);
  if (!campos || !CapturaCompleta(*campos)) return false;
  const std::string reloj = Trim(campos->reloj);
  const std::string propio = Trim(serie);
  if (reloj.empty() || propio.empty()) return false;
  if (SonDigitos(reloj) && SonDigitos(propio)) return ValorTarjeta(reloj) == ValorTarjeta(propio);
  return reloj == propio;
}

Perdidas LeerPerdidas(const Entorno& entorno, std::string_view serie) {
  Perdidas p;
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoPerdidas));
  if (!lineas) return p;
  for (const std::string& l : *lineas)
    if (LineaDelReloj(l, serie)) p.propias.push_back(l);
  return p;
}

namespace {

// The file's lines without one occurrence of each of `quitar` (the first
// ones, as the clock's lines were taken in the file's order), in one pass:
// a clock's list is counted once, and each line of the file is looked up.
std::vector<std::string> Restantes(const std::vector<std::string>& lineas,
                                   const std::vector<std::string>& quitar) {
  std::unordered_map<std::string_view, size_t> porQuitar;
  porQuitar.reserve(quitar.size());
  for (const std::string& q : quitar) ++porQuitar[q];
  std::vector<std::string> r;
  r.reserve(lineas.size() >= quitar.size() ? lineas.size() - quitar.size() : 0);
  for (const std::string& l : lineas) {
    const auto it = porQuitar.find(l);
    if (it != porQuitar.end() && it->second > 0) {
      --it->second;
      continue;
    }
    r.push_back(l);
  }
  return r;
}

}  // namespace

bool QuitarDePerdidas(const Entorno& entorno, const std::vector<std::string>& propias) {
  if (propias.empty()) return true;
  const auto ruta = entorno.Archivo(kArchivoPerdidas);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec)) return true;
  const auto lineas = LeerLineas(ruta);
  if (!lineas) return false;
  return Reescribir(ruta, Restantes(*lineas, propias));
}

bool GuardarEnPerdidas(const Entorno& entorno, const std::vector<std::string>& propias,
                              const std::vector<std::string>& captura) {
  const auto ruta = entorno.Archivo(kArchivoPerdidas);
  std::error_code ec;
  std::vector<std::string> lineas;
  if (std::filesystem::exists(ruta, ec)) {
    auto leidas = LeerLineas(ruta);
    // A file that exists but cannot be read must not be replaced by what
    // little this capture holds.
    if (!leidas) return false;
    lineas = Restantes(*leidas, propias);
  }
  lineas.insert(lineas.end(), captura.begin(), captura.end());
  return Reescribir(ruta, lineas);
}

std::string LineaFueraDeSecuencia(int posicion, std::string_view datos) {
  return Cero(posicion, 4) + " : " + TextoDeLog(datos);
}

}  // namespace vw
