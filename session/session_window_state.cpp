/*
 * Computes what the session window shows or takes in, with no window of its own: clock list lines,
 * group check marks, the countdown text, the attempts value, the indicator's position and the two
 * times. These functions keep no state between calls and work from their arguments alone. The last
 * one works on disk instead, making the daily files writable.
 */
#include "session/session_window_state.h"

#include <filesystem>

#include "platform/program_folder.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kIntentoNumero = 688;
constexpr int kDentroDe = 689;
constexpr int kMinuto = 563;
constexpr int kPlural = 566;
constexpr int kY = 690;
constexpr int kSegundos = 691;

}  // namespace

std::string LineaListaRelojes(const ConfiguracionReloj& registro) {
  // Keeps the last five characters after padding: "888" gives "00888", and a longer serial loses
  // its leading ones.
  return Right("00000" + Trim(registro[campo::NumeroSerie]), 5) + " " + registro[campo::Ubicacion];
}

std::vector<std::string> LineasListaRelojes(const EstadoConfiguracion& relojes) {
  std::vector<std::string> lineas;
  for (int n = 1; n <= relojes.CantConfig && n <= kMaxRelojes; ++n)
    lineas.push_back(LineaListaRelojes(relojes.ConfiguracionArchivo[n]));
  return lineas;
}

std::vector<bool> MarcasDeGrupo(const EstadoConfiguracion& relojes, int grupo) {
  std::vector<bool> marcas;
  // Same bounds as the list lines, so mark n - 1 always belongs to line n - 1.
  for (int n = 1; n <= relojes.CantConfig && n <= kMaxRelojes; ++n) {
    bool marcado = false;
    if (grupo >= 1 && grupo <= 8) {
      // The field is read as the runtime reads a number and taken whole;
      // a value that no 32-bit integer holds belongs to no group.
      const double v = Val(relojes.ConfiguracionArchivo[n][campo::GruposConfiguracion]);
      if (EnteroLeido<int32_t>(v)) {
        const int64_t bits = RedondeoBancario(v);
        // Group 3 tests bit value 4, so a field of 5 (4 + 1) marks groups 1 and 3.
        const int64_t bit = int64_t{1} << (grupo - 1);
        marcado = (bits & bit) == bit;
      }
    }
    marcas.push_back(marcado);
  }
  return marcas;
}

std::string TextoCuentaRegresiva(const TablaTextos& t, int intento, int segundos) {
  const int64_t minutos = segundos / 60;
  // Only one whole minute is singular: 119 seconds gives 1 and 59, while 45 gives 0 with the
  // plural.
  const bool singular = segundos >= 60 && segundos <= 119;
  return t[kIntentoNumero] + Str(static_cast<int64_t>(intento)) + t[kDentroDe] + Str(minutos) +
         t[kMinuto] + (singular ? "" : t[kPlural]) + t[kY] +
         Str(static_cast<int64_t>(segundos % 60)) + t[kSegundos];
}

IntentosElegidos FlechaIntentos(std::string_view texto, bool arriba) {
  const double v = Val(texto);
  double nuevo = v;
  if (!arriba && v > 1) nuevo = v - 1;
  if (arriba && v < 9) nuevo = v + 1;
  IntentosElegidos r;
  r.texto = Trim(Str(nuevo));
  // Clamped before the cast, since converting a double outside the int range is undefined.
  const double acotado = nuevo > 2147483647.0 ? 2147483647.0 : (nuevo < -2147483648.0 ? -2147483648.0 : nuevo);
  r.MaxIntentos = static_cast<int>(RedondeoBancario(acotado));
  return r;
}

std::optional<int> PosicionEnvio(int64_t cuanto, int64_t medida, int sentido, int x1, int x2) {
  if (medida <= 0 || (sentido != 1 && sentido != 2)) return std::nullopt;
  // The remainder takes the dividend's sign, so a negative count is brought back into 0 to medida
  // - 1.
  const int64_t resto = ((cuanto % medida) + medida) % medida;
  // With x1 100, x2 200, medida 10 and cuanto 13, direction 1 gives 130 and direction 2 gives 170.
  const int64_t pasos = sentido == 1 ? resto : medida - resto;
  return static_cast<int>(x1 + pasos * (x2 - x1) / medida);
}

HorasPantalla TextosHora(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha) {
  HorasPantalla h;
  h.PCTime = Format(ahora, "dd/MM/yyyy hh:mm:ss");
  const FechaHora fecha = SumarDias(FechaHora{ahora.anio, ahora.mes, ahora.dia, 0, 0, 0}, -diferenciaFecha);
  int64_t segundos = (ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo - diferenciaHora) % 86400;
  // Wraps within the day and leaves the date alone: 00:10:00 less 1200 seconds shows 23:50:00 on
  // the same date.
  if (segundos < 0) segundos += 86400;
  const FechaHora hora{fecha.anio, fecha.mes, fecha.dia, static_cast<int>(segundos / 3600),
                       static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60)};
  h.RelTime = Format(fecha, "dd/MM/yyyy") + " " + Format(hora, "HH:mm:ss");
  return h;
}

int NormalizarArchivosDiarios(const std::filesystem::path& carpeta, std::string_view patron) {
  int cambiados = 0;
  for (const std::string& nombre : ListarArchivos(carpeta, patron)) {
    std::error_code ec;
    const std::filesystem::path ruta = carpeta / nombre;
    const auto permisos = std::filesystem::status(ruta, ec).permissions();
    // A file whose status can't be read is skipped and not counted; the rest still get their turn.
    if (ec) continue;
    if ((permisos & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
      std::filesystem::permissions(ruta, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
      if (!ec) ++cambiados;
    }
  }
  return cambiados;
}

}  // namespace vw
