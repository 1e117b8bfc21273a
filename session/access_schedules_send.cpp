/*
 * Sends the access schedules and then the card assignments to the clock. PasoHorarios checks that
 * both files exist and hands over to EnviarHorarios, which clears the clock's schedules, reads
 * blocks of one heading line and seven day lines, and then goes through the cards. Schedule and
 * card commands pass through EnviarConReintentos, whose failure ends the whole send with
 * RespuestaOk False. Lines with a defect are left out and the rest still go.
 */
#include "session/access_schedules_send.h"

#include <system_error>

#include "lists/access_schedules.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

constexpr int kEnviandoHorarios = 680;
constexpr int kEnviandoAsignaciones = 683;
constexpr int kIntentosHorario = 5;

// The eight fields are five characters wide and start at 1, 7, 13 and so on up to 43. For day 1
// and "08:00", 1440 + 480 = 1920, which is 0780 in hex and goes out as "8007".
std::string Marca(std::string_view linea, int dia, int i) {
  const int64_t inicio = 6 * i - 5;
  const std::string campo = Mid(linea, inicio, 5);
  if (Trim(campo).empty()) return "0000";
  // The remainder makes Sunday, day 7, the start of the week at minute 0, so the highest value is
  // 6 * 1440 + 1439 = 10079 and fits in two bytes.
  const int64_t m = (dia % 7) * 1440 + static_cast<int64_t>(Val(Mid(linea, inicio, 2))) * 60 +
                    static_cast<int64_t>(Val(Mid(linea, inicio + 3, 2)));
  const std::string h = Right("0000" + Hex(m & 0xFFFF), 4);
  return h.substr(2, 2) + h.substr(0, 2);
}

// Up to five sends of a schedule or card command; false (RespuestaOk
// False) when none was acknowledged or the operator abandoned the clock.
bool EnviarConReintentos(DialogoReloj& d, const std::string& comando) {
  for (int i = 0; i < kIntentosHorario; ++i) {
    const bool ok = Enviar(d, comando);
    // Tested before the answer, so an abandoned clock counts as a failure even if this send was
    // acknowledged.
    if (Abortado(d)) {
      d.RespuestaOk = false;
      return false;
    }
    if (ok) return true;
  }
  d.RespuestaOk = false;
  return false;
}

void Rechazado(DialogoReloj& d) { Avisar(d, NotaReloj(d, Nota::HorariosRechazados, true)); }

}  // namespace

std::string ComandoDiaHorario(int numero, int dia, std::string_view linea) {
  std::string c = "HL" + Cero(numero, 2) + std::to_string(dia);
  for (int i = 1; i <= 8; ++i) c += Marca(linea, dia, i);
  return c;
}

// Schedule "3" and card "1234567" give "HT0334567".
std::string ComandoTarjetaHorario(std::string_view linea) {
  const CamposHorXCard c = LeerCamposHorXCard(linea);
  return "HT" + Right("00" + c.horario, 2) + Right("00000" + c.tarjeta, 5);
}

void PasoHorarios(DialogoReloj& d) {
  const Entorno& entorno = d.e().entorno;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(entorno.Archivo(kArchivoHorariosAcceso), ec) ||
      !std::filesystem::is_regular_file(entorno.Archivo(kArchivoHorXCard), ec))
    return;
  if (Abortado(d)) return;
  d.cx.vista.MostrarCaptura(true);
  EnviarHorarios(d);
}

void EnviarHorarios(DialogoReloj& d) {
  auto& vista = d.cx.vista;
  const Entorno& entorno = d.e().entorno;
  d.RespuestaOk = true;
  const auto ruta = entorno.Archivo(kArchivoHorariosAcceso);
  const auto lineas = LeerLineas(ruta);
  // An unreadable file returns before the clear command, so the clock keeps its schedules.
  if (!lineas) return;
  std::error_code ec;
  const int64_t largo = static_cast<int64_t>(std::filesystem::file_size(ruta, ec));
  vista.Archivo(kArchivoHorariosAcceso);
  vista.Estado(d.t()[kEnviandoHorarios]);
  vista.Progreso(0);
  vista.MostrarCaptura(true);
  EsperaComunica(d, 1);
  vista.MostrarEnvio(true);
  Enviar(d, "HCLEARHORARIOS");
  int64_t bytes = 0;
  int dias = 0;
  size_t i = 0;
  LineasOmitidas omitidos(d, kArchivoHorariosAcceso);
  while (i < lineas->size() && d.RespuestaOk && !Abortado(d)) {
    const int numero = static_cast<int>(Val(Mid((*lineas)[i++], 9)));
    for (int dia = 1; dia <= 7; ++dia) {
      // A block cut short by the end of the file reads as blank days, which send nothing.
      const std::string linea = i < lineas->size() ? (*lineas)[i++] : std::string();
      // The 2 stands for the line end, so that the sum can reach the file's size.
      bytes += static_cast<int64_t>(linea.size()) + 2;
      vista.Progreso(Porcentaje(bytes, largo));
      // The index has already moved on, so it is the line's number counted from 1.
      if (!linea.empty() && omitidos.Aceptar(DefectoDiaHorario(linea), i)) {
        if (!EnviarConReintentos(d, ComandoDiaHorario(numero, dia, linea))) return d.abortado ? void() : Rechazado(d);
        ++dias;
      }
      vista.PasanDatos(bytes, static_cast<int>(largo / 10), 2);
    }
  }
  vista.MostrarEnvio(false);

  const auto rutaTarjetas = entorno.Archivo(kArchivoHorXCard);
  const auto tarjetas = LeerLineas(rutaTarjetas);
  // The schedules have already gone, so they are reported with 0 cards.
  if (!tarjetas) {
    d.resultado.envios.push_back(NotaReloj(d, Nota::HorariosEnviados, false, std::to_string(dias), "0"));
    return;
  }
  const int64_t largoTarjetas = static_cast<int64_t>(std::filesystem::file_size(rutaTarjetas, ec));
  vista.Archivo(kArchivoHorXCard);
  vista.Progreso(0);
  vista.Estado(d.t()[kEnviandoAsignaciones]);
  EsperaComunica(d, 1);
  bytes = 0;
  LineasOmitidas omitidas(d, kArchivoHorXCard);
  size_t numero = 0;
  int enviadas = 0;
  for (const auto& linea : *tarjetas) {
    entorno.bomba.Procesar();
    bytes += static_cast<int64_t>(linea.size()) + 2;
    vista.Progreso(Porcentaje(bytes, largoTarjetas));
    if (!omitidas.Aceptar(DefectoLineaHorXCard(linea), ++numero)) continue;
    if (!EnviarConReintentos(d, ComandoTarjetaHorario(linea))) return d.abortado ? void() : Rechazado(d);
    ++enviadas;
  }
  d.resultado.envios.push_back(
      NotaReloj(d, Nota::HorariosEnviados, false, std::to_string(dias), std::to_string(enviadas)));
}

}  // namespace vw
