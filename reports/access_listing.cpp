/*
 * Lists the accesses of a period by going through the daily files, keeping the lines whose minute,
 * clock and card are admitted, and sorting the rows by time. The request's ticks are matched by
 * position, with the clock list for accesses and with the employee table for people, so neither
 * may be reordered between ticking and listing.
 */
#include "reports/access_listing.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "config/clock_record.h"
#include "punches/daily_line.h"
#include "masterdata/legajo.h"
#include "reports/daily_index.h"
#include "reports/period.h"
#include "reports/valid_clocks.h"

namespace vw {
namespace {

ColorAcceso ColorDe(std::string_view c) {
  for (std::string_view p : {"20", "21", "E1", "E2", "S1", "S2"})
    if (c == p) return ColorAcceso::Paso;
  for (std::string_view r : {"22", "23", "24", "25", "X1", "X2", "X3", "X4"})
    if (c == r) return ColorAcceso::Rechazo;
  if (c == "PA" || c == "MV" || c == "PE") return ColorAcceso::Aviso;
  return ColorAcceso::Grilla;
}

std::string Dos(int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

// Seconds are dropped, so an end of 18:30:45 counts as 18:30 and still takes in that minute's
// lines.
int64_t Minuto(const FechaHora& f) { return SegundosDesdeOrigen(FechaHora{f.anio, f.mes, f.dia, f.hora, f.minuto, 0}) / 60; }

}  // namespace

std::vector<RelojAcceso> RelojesDeAcceso(const EstadoConfiguracion& relojes) {
  std::vector<RelojAcceso> r;
  // Slots count from 1 and the result from 0: slot 1 becomes element 0. The index check stops a
  // count larger than the table.
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& c = relojes.ConfiguracionArchivo[i];
    r.push_back({c[campo::NumeroSerie], c[campo::Ubicacion]});
  }
  return r;
}

ListadoAccesos ListarAccesos(const Entorno& entorno, const PedidoAccesos& pedido, const TablaLegajos& legajos,
                             const std::vector<RelojAcceso>& relojes) {
  ListadoAccesos listado;

  // The clock field and a serial are compared by numeric value: a download
  // writes "  123" for the clock "00123".
  std::vector<std::string> relojesAdmitidos{std::string(kRelojSerie)};
  // A clock with no tick of its own, when the request's list is shorter, is not admitted.
  for (size_t i = 0; i < relojes.size() && i < pedido.accesos.size(); ++i)
    if (pedido.accesos[i]) relojesAdmitidos.push_back(relojes[i].serie);
  auto admitido = [&](std::string_view reloj) {
    return std::any_of(relojesAdmitidos.begin(), relojesAdmitidos.end(),
                       [&](const std::string& s) { return MismoReloj(reloj, s); });
  };
  // Card 0 is always admitted: the clocks' own events carry it.
  std::unordered_set<std::string> tarjetasAdmitidas{"0"};
  for (int r = 1; r <= legajos.CantLegajos(); ++r)
    if (static_cast<size_t>(r - 1) < pedido.personas.size() && pedido.personas[static_cast<size_t>(r - 1)])
      tarjetasAdmitidas.insert(ClaveTarjeta(legajos[r].Tarjeta));

  // The first employee of each card and the first clock of each serial.
  std::unordered_map<std::string, int> filaDeTarjeta;
  // emplace leaves a key that is already there alone, which is what makes the lowest row win for a
  // repeated card.
  for (int r = 1; r <= legajos.CantLegajos(); ++r) filaDeTarjeta.emplace(ClaveTarjeta(legajos[r].Tarjeta), r);
  auto ubicacionDe = [&](std::string_view reloj) -> std::string {
    for (const RelojAcceso& r : relojes)
      if (MismoReloj(reloj, r.serie)) return r.ubicacion;
    return {};
  };

  const int64_t desde = Minuto(pedido.desde);
  const int64_t hasta = Minuto(pedido.hasta);
  if (desde > hasta) return listado;
  const int64_t primerDia = NumeroDia(pedido.desde.anio, pedido.desde.mes, pedido.desde.dia);
  // One day more than asked: 3 to 5 March reads the files of 3 to 6. Lines are judged by their own
  // date, not by their file's, so the extra file adds only what falls within the period.
  const int64_t ultimoDia = NumeroDia(pedido.hasta.anio, pedido.hasta.mes, pedido.hasta.dia) + 1;

  for (int64_t dia = primerDia; dia <= ultimoDia; ++dia) {
    const ArchivoDiarioLeido archivo = LeerArchivoDiario(RutaDiario(entorno, pedido.directorioACU, dia));
    // The file is noted, and whatever lines it did give are still gone through.
    if (!archivo.legible) listado.ilegibles.push_back(archivo.ruta);
    for (size_t i = 0; i < archivo.lineas.size(); ++i) {
      const LineaDiaria& l = archivo.leidas[i];
      // A line needs a real date and a time of day ("99:99" of an
      // observation is none).
      if (l.clase == ClaseLinea::SinFormato || l.minuto < 0) continue;
      const int64_t instante = l.dia * 24 * 60 + l.minuto;
      if (instante < desde || instante > hasta) continue;
      const std::string_view linea = archivo.lineas[i];
      const std::string_view reloj = RelojDe(linea, l);
      if (!admitido(reloj) || !tarjetasAdmitidas.contains(l.tarjeta)) continue;

      FilaAcceso f;
      f.codigo = std::string(CodigoDe(linea, l));
      f.color = ColorDe(f.codigo);
      if (const auto e = filaDeTarjeta.find(l.tarjeta); e != filaDeTarjeta.end()) f.persona = legajos[e->second].Nombre;
      // These two codes show the request's text even when the card has an employee. For other
      // codes, a card with no employee leaves the name empty.
      if (f.codigo == "MV")
        f.persona = pedido.textoMovimiento;
      else if (f.codigo == "PE")
        f.persona = pedido.textoPulsador;
      f.acceso = ubicacionDe(reloj);
      const FechaHora fecha = FechaDeDia(l.dia);
      const std::string hhmm = Dos(l.minuto / 60) + Dos(l.minuto % 60);
      f.fechaHora = FechaLarga(l.dia) + " " + hhmm.substr(0, 2) + ":" + hhmm.substr(2);
      // Year first, so that comparing text compares time: 5 March 2024 at 08:07 gives
      // 202403050807. The date shown to the user may not sort that way.
      f.clave = Format(fecha, "yyyyMMdd") + hhmm;
      listado.filas.push_back(std::move(f));
    }
  }
  // Stable, because the key stops at the minute: rows of one minute keep the order in which they
  // were read.
  std::stable_sort(listado.filas.begin(), listado.filas.end(),
                   [](const FilaAcceso& a, const FilaAcceso& b) { return a.clave < b.clave; });
  return listado;
}

// The title shown decides the action, and the opposite title comes back, so clicks alternate
// between ticking all and none. A title that is neither text comes back unchanged with both flags
// false.
AccionTodos TodosClick(const std::string& titulo, const std::string& textoTodos, const std::string& textoNinguno) {
  if (titulo == textoTodos) return {true, true, textoNinguno};
  if (titulo == textoNinguno) return {true, false, textoTodos};
  return {false, false, titulo};
}

}  // namespace vw
