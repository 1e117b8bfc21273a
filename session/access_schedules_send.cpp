#include "session/access_schedules_send.h"

#include <system_error>

#include "lists/access_schedules.h"
#include "lists/card_value.h"
#include "platform/runtime.h"
#include "session/list_send_support.h"

namespace vw {

namespace {

constexpr int kEnviandoHorarios = 680;
constexpr int kEnviandoAsignaciones = 683;
constexpr int kIntentosHorario = 5;

// A mark as its minute of the week, four hex digits low byte first; a
// blank mark is "0000".
std::string Marca(const std::optional<int>& minutos, int dia) {
  if (!minutos) return "0000";
  const int64_t m = (dia % 7) * 1440 + *minutos;
  const std::string h = Right("0000" + Hex(m & 0xFFFF), 4);
  return h.substr(2, 2) + h.substr(0, 2);
}

// Up to five sends of a schedule or card command; false (RespuestaOk
// False) when none was acknowledged or the operator abandoned the clock.
bool EnviarConReintentos(DialogoReloj& d, const std::string& comando) {
  for (int i = 0; i < kIntentosHorario; ++i) {
    const bool ok = Enviar(d, comando);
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

std::string ComandoDiaHorario(int numero, int dia, const DiaHorario& horario) {
  std::string c = "HL" + Cero(numero, 2) + std::to_string(dia);
  for (const auto& marca : horario.marcas) c += Marca(marca, dia);
  return c;
}

std::string ComandoTarjetaHorario(const LineaHorXCard& linea) {
  return "HT" + Cero(linea.horario, 2) + TarjetaConCeros(linea.tarjeta, 5);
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
  const auto horarios = LeerArchivoHorarios(entorno, d.t());
  if (!horarios) return;
  vista.Archivo(kArchivoHorariosAcceso);
  vista.Estado(d.t()[kEnviandoHorarios]);
  vista.Progreso(0);
  vista.MostrarCaptura(true);
  EsperaComunica(d, 1);
  vista.MostrarEnvio(true);
  Enviar(d, "HCLEARHORARIOS");
  constexpr int kLineas = kCantidadHorariosAcceso * 8;
  int dias = 0;
  LineasOmitidas omitidos(d, kArchivoHorariosAcceso);
  for (int n = 1; n <= kCantidadHorariosAcceso && d.RespuestaOk && !Abortado(d); ++n) {
    const HorarioAcceso& h = (*horarios)[static_cast<size_t>(n - 1)];
    for (int dia = 1; dia <= 7; ++dia) {
      const std::string& texto = h.dias[static_cast<size_t>(dia - 1)];
      const size_t linea = LineaDelDia(n, dia);
      vista.Progreso(Porcentaje(static_cast<int64_t>(linea), kLineas));
      const DiaHorario horario = LeerDiaHorario(texto);
      if (!texto.empty() && omitidos.Aceptar(horario.defecto, linea)) {
        if (!EnviarConReintentos(d, ComandoDiaHorario(n, dia, horario))) return d.abortado ? void() : Rechazado(d);
        ++dias;
      }
      vista.PasanDatos(static_cast<int64_t>(linea), kLineas / 10, 2);
    }
  }
  vista.MostrarEnvio(false);

  const auto tarjetas = LeerArchivoHorXCard(entorno);
  if (!tarjetas) {
    d.resultado.envios.push_back(NotaReloj(d, Nota::HorariosEnviados, false, std::to_string(dias), "0"));
    return;
  }
  vista.Archivo(kArchivoHorXCard);
  vista.Progreso(0);
  vista.Estado(d.t()[kEnviandoAsignaciones]);
  EsperaComunica(d, 1);
  int64_t bytes = 0;
  LineasOmitidas omitidas(d, kArchivoHorXCard);
  size_t numero = 0;
  int enviadas = 0;
  for (const LineaHorXCard& linea : tarjetas->lineas) {
    entorno.bomba.Procesar();
    bytes += linea.largo + 2;
    vista.Progreso(Porcentaje(bytes, tarjetas->largo));
    if (!omitidas.Aceptar(linea.defecto, ++numero)) continue;
    if (!EnviarConReintentos(d, ComandoTarjetaHorario(linea))) return d.abortado ? void() : Rechazado(d);
    ++enviadas;
  }
  d.resultado.envios.push_back(
      NotaReloj(d, Nota::HorariosEnviados, false, std::to_string(dias), std::to_string(enviadas)));
}

}  // namespace vw
