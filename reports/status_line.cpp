/*
 * Builds the text that explains one punch cell of the month grid. The clock field of the punch's
 * record is looked up first among the configured clocks and, failing that, among the correction
 * markers, the series text and the anomaly codes. The outcome picks one of two wordings for the
 * middle of the line. The agreed time at the end comes from the employee's schedule, by weekday
 * and column.
 */
#include "reports/status_line.h"

#include "platform/runtime.h"
#include "punches/daily_line.h"
#include "reports/punch_record.h"
#include "reports/schedule_fields.h"

namespace vw {
namespace {

constexpr int kTextoModificada = 1168;
constexpr int kTextoAgregada = 1170;
constexpr int kTextoSerie = 1077;

// The location of the first saved clock with that number.
std::optional<std::string> Ubicacion(const EstadoConfiguracion& relojes, std::string_view numero) {
  for (int i = 1; i <= relojes.CantConfig; ++i)
    if (relojes.ConfiguracionArchivo[i][campo::NumeroSerie] == numero)
      return Trim(relojes.ConfiguracionArchivo[i][campo::Ubicacion]);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ExplicarFichada(const Planilla& p, int fila, int columna,
                                           const EstadoConfiguracion& relojes,
                                           const TablaAnormalidades& anormalidades, const TablaTextos& textos) {
  const Fichada* f = p.Celda(fila, columna);
  if (!f || p.Texto(fila, columna).empty()) return std::string();
  if (f->Vacia()) return std::nullopt;
  const std::string& r = f->registro;
  const std::string reloj = RelojDeRegistro(r);

  const std::optional<std::string> ubicacion = Ubicacion(relojes, reloj);
  // With corrections not singled out the lookup of markers is skipped, so an added punch is worded
  // like a clock's, with an empty name if no clock matches.
  bool hallado = ubicacion.has_value() || p.opciones.NoResaltarCorrecciones;
  std::string nombre = ubicacion.value_or("");
  std::string descripcion;
  if (!hallado) {
    if (reloj == kMarcaAgregada) {
      descripcion = textos[kTextoAgregada];
    } else if (reloj == kMarcaModificada) {
      descripcion = textos[kTextoModificada];
    } else if (reloj == textos[kTextoSerie]) {
      hallado = true;
      nombre = "EJEMP";
    } else if (const Anormalidad* a = anormalidades.Buscar(reloj)) {
      descripcion = a->Descripcion;
    }
  }

  std::string t = " Fecha: " + Left(r, 8) + " -" + " Hora: " + Mid(r, 10, 5) + " -";
  // The literal for the code label is split after \xF3 because the d that follows is a hexadecimal
  // digit and would be read as part of the escape.
  if (hallado)
    t += " Reloj: " + nombre + " -" + " C\xF3" "digo: " + CodigoDeRegistro(r) + " ";
  else
    t += " " + descripcion + " -";

  int64_t dia = p.Dia(fila).dia;
  LeerFechaCorta(r, dia);
  const std::string franja = FranjaDelDia(p.HorarioActual, DiaSemanaLunes(dia));
  // Each time takes four characters: column 3 starts at 4 x 3 - 3 = 9, so the slot
  // "0800120013001700" gives "1300", shown as 13:00. A slot holds four times, hence the limit.
  const std::string pactada = columna <= 4 ? Mid(franja, 4 * columna - 3, 4) : std::string();
  t += " - Horario pactado: " + Left(pactada, 2) + ":" + Right(pactada, 2);
  return t;
}

}  // namespace vw
