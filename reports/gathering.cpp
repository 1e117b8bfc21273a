/*
 * Fills the sheet's rows from the daily files around each day. TraerFichadasDelPeriodo picks the
 * card's lines, Pertenece decides whether a punch belongs to the day, and Colocar spreads the
 * punches over cells and hidden ones. Each kept line is registered through Origenes, so cells,
 * hidden punches and observations refer to it by its index in p.origenes.
 */
#include "reports/gathering.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "punches/capture_line.h"
#include "reports/work_day.h"

namespace vw {
namespace {

// The sheet's lines, one entry per line of a file however many days hold it.
class Origenes {
 public:
  explicit Origenes(Planilla& p) : p_(p) {}
  int Id(int64_t archivo, int linea, const std::string& texto) {
    // The id is the list's size before the line is added, hence its index there. Neighbouring days
    // read the same files again, and the key of file day and line number then returns the first
    // id.
    const auto [it, nuevo] = ids_.try_emplace({archivo, linea}, static_cast<int>(p_.origenes.size()));
    if (nuevo) p_.origenes.push_back({archivo, linea, texto});
    return it->second;
  }

 private:
  Planilla& p_;
  std::map<std::pair<int64_t, int>, int> ids_;
};

bool Pertenece(const LineaDiaria& l, const VentanaDia& ventana, int64_t dia) {
  // A valid time is judged by the window alone, so the punch may carry a neighbouring date.
  if (l.minuto >= 0) return ventana.Contiene(Instante(l.dia, l.minuto));
  return !ventana.vacia && l.dia == dia;
}

void Colocar(DiaPlanilla& d, const std::vector<Fichada>& fichadas, bool primeraYUltima) {
  auto ocultar = [&](size_t desde, size_t hasta) {
    for (size_t i = desde; i < hasta; ++i) d.ocultas.push_back(fichadas[i].origen);
  };
  if (fichadas.empty()) return;
  if (primeraYUltima) {
    d.fichadas[0] = fichadas.front();
    if (fichadas.size() > 1) d.fichadas[1] = fichadas.back();
    // Of four punches, 0 and 3 are shown and 1 and 2 hidden. For a single punch the range is
    // empty.
    ocultar(1, fichadas.size() - 1);
    d.columnaOcultas = 1;
    return;
  }
  const size_t enCeldas = std::min(fichadas.size(), static_cast<size_t>(kFichadasPorDia));
  std::copy(fichadas.begin(), fichadas.begin() + static_cast<std::ptrdiff_t>(enCeldas), d.fichadas.begin());
  ocultar(enCeldas, fichadas.size());
  // Tells after which column the hidden punches come: the last one here, the first one above.
  d.columnaOcultas = kFichadasPorDia;
}

}  // namespace

std::string HorarioDeTarjeta(const DatosMaestros& maestros, std::string_view tarjeta) {
  const Legajo* l = BuscarLegajoPorTarjeta(maestros, tarjeta);
  if (!l) return {};
  const std::string* h = maestros.horarios.Horario(l->Horario);
  return h ? *h : std::string();
}

void TraerFichadasDelPeriodo(Planilla& p, LecturaDiarios& lectura) {
  // Reduced with the same function as the cards of the parsed lines, so leading zeros do not
  // prevent a match.
  const std::string tarjeta = ValorTarjeta(p.TarjetaActual);
  Origenes origenes(p);
  // Hidden punches and observation ids are appended without clearing, so the rows must come in
  // fresh.
  for (DiaPlanilla& d : p.dias) {
    const VentanaDia ventana = VentanaDeDia(p.HorarioActual, d.dia);
    std::vector<Fichada> fichadas;
    for (int64_t f = d.dia - 1; f <= d.dia + 1; ++f) {
      const ArchivoDiarioLeido& archivo = lectura.Archivo(f);
      for (const int i : archivo.DeTarjeta(tarjeta)) {
        const LineaDiaria& l = archivo.leidas[static_cast<size_t>(i)];
        const std::string& texto = archivo.lineas[static_cast<size_t>(i)];
        if (l.clase == ClaseLinea::Observacion && l.dia == d.dia) {
          // A later observation replaces the text, but the id of every one read is kept.
          d.ObservacionDelDia = TextoObservacion(texto, l);
          d.observacionesLeidas.push_back(origenes.Id(f, i, texto));
        } else if (l.clase == ClaseLinea::Fichada && Pertenece(l, ventana, d.dia)) {
          fichadas.push_back({std::string(RegistroDe(texto, l)), origenes.Id(f, i, texto)});
        }
      }
    }
    Colocar(d, fichadas, p.opciones.SoloPrimeraYUltima);
  }
  p.procesada = true;
}

}  // namespace vw
