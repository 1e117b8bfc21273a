/*
 * Edits the sheet's day table in place. The block operations clamp the selection to existing day
 * rows and punch columns, change the cells, and only then recompute once and mark the sheet
 * pending. A deleted punch leaves its deletion line in `OldFich` and, when it was read from a
 * file, its line's index in `quitadas`. Observations take two steps, opening and then setting, and
 * it is the opening that marks the sheet pending.
 */
#include "reports/corrections.h"

#include <algorithm>

#include "platform/runtime.h"
#include "punches/daily_line.h"
#include "reports/day_hours.h"
#include "reports/punch_record.h"
#include "reports/work_day.h"

namespace vw {
namespace {


struct Bloque {
  int filaDesde, filaHasta, columnaDesde, columnaHasta;
};

// The block's day rows and punch columns.
Bloque Limitar(const Planilla& p, const Seleccion& s) {
  // A selection wholly outside the grid gives a start past its end, so the loops run zero times:
  // columns 0 to 0 become 1 to 0.
  return {std::max(1, std::min(s.fila1, s.fila2)), std::min(p.Filas(), std::max(s.fila1, s.fila2)),
          std::max(1, std::min(s.columna1, s.columna2)), std::min(kFichadasPorDia, std::max(s.columna1, s.columna2))};
}

// The date of a time typed on a row: where its work-day window puts it.
std::string FechaEnFila(const Planilla& p, int fila, int minuto) {
  const int64_t dia = p.Dia(fila).dia;
  return FechaCorta(FechaEnVentana(VentanaDeDia(p.HorarioActual, dia), dia, minuto));
}

// `PoneEnCeldaGFM`.
void PonerHora(Planilla& p, int fila, int columna, std::string_view hora) {
  // Dereferenced unchecked, so the caller must pass a cell inside the clamped block.
  Fichada& f = *p.Celda(fila, columna);
  const int minuto = MinutosDeHora(hora);
  if (f.Vacia()) {
    f.registro = RegistroAgregado(FechaEnFila(p, fila, minuto), hora);
    return;
  }
  // A punch read from the files keeps the date it was recorded on; one added
  // here has no date but its row's.
  const std::string base = f.origen < 0 ? FechaEnFila(p, fila, minuto) + Mid(f.registro, 9) : f.registro;
  // For a punch added here the base carries a freshly computed date, so a new time can move it to
  // another day of the row's window.
  f.registro = RegistroModificado(base, hora);
}

std::string LineaDeBorrado(const Planilla& p, int fila, const Fichada& f) {
  int64_t dia = p.Dia(fila).dia;
  LeerFechaCorta(f.registro, dia);  // the punch's own date when it has one
  return LineaBorrado(p.TarjetaActual, FechaCorta(dia), HoraDeRegistro(f.registro));
}

}  // namespace

std::string Tarjeta10(std::string_view tarjeta) { return TarjetaDiaria(tarjeta); }

std::string HoraParaEditar(const Planilla& p, int fila, int columna) {
  const Fichada* f = p.Celda(fila, columna);
  return f && !f->Vacia() ? HoraDeRegistro(f->registro) : std::string();
}

bool InsertarFichada(Planilla& p, int fila, int columna) {
  // The target cell is tested before column 50 is dereferenced, so an invalid row stops here.
  if (p.opciones.ValeCodigoFichada || !p.Celda(fila, columna) || !p.Celda(fila, kFichadasPorDia)->Vacia())
    return false;
  auto& fichadas = p.Dia(fila).fichadas;
  // Copies from the right because the ranges overlap: for column 48, 49 goes to 50, then 48 to 49,
  // and 48 is cleared below. For column 50 the range is empty.
  std::move_backward(fichadas.begin() + (columna - 1), fichadas.end() - 1, fichadas.end());
  fichadas[static_cast<size_t>(columna - 1)] = Fichada{};
  return true;
}

bool EliminarFichada(Planilla& p, const Seleccion& s, int columnaActual) {
  if (columnaActual < 1 || columnaActual > kFichadasPorDia) return false;
  const Bloque b = Limitar(p, s);
  for (int fila = b.filaDesde; fila <= b.filaHasta; ++fila) {
    auto& fichadas = p.Dia(fila).fichadas;
    for (int c = b.columnaDesde; c <= b.columnaHasta; ++c) {
      Fichada& f = fichadas[static_cast<size_t>(c - 1)];
      if (f.Vacia()) {
        // At column 50 there is nothing to move and only the last cell is reset. Deleting a punch
        // leaves its cell empty, so a second call on that cell closes the gap.
        std::move(fichadas.begin() + c, fichadas.end(), fichadas.begin() + (c - 1));
        fichadas.back() = Fichada{};
        continue;
      }
      const std::string linea = LineaDeBorrado(p, fila, f);
      // `OldFich` must already be sorted for this search; an equal line goes after those present,
      // and duplicates are kept.
      p.OldFich.insert(std::upper_bound(p.OldFich.begin(), p.OldFich.end(), linea), linea);
      // A punch added here has a negative `origen`, hence no file line to take out.
      if (f.origen >= 0) p.quitadas.push_back(f.origen);
      f = Fichada{};
    }
  }
  Recalcular(p);
  p.pendiente = true;
  return true;
}

bool AplicarHora(Planilla& p, const Seleccion& s, std::string_view hora) {
  if (MinutosDeHora(hora) < 0) return false;
  const Bloque b = Limitar(p, s);
  for (int fila = b.filaDesde; fila <= b.filaHasta; ++fila)
    for (int c = b.columnaDesde; c <= b.columnaHasta; ++c)
      if (!EsJustificada(p.Celda(fila, c)->registro)) PonerHora(p, fila, c, hora);
  Recalcular(p);
  p.pendiente = true;
  return true;
}

std::string AbrirObservacion(Planilla& p, int fila) {
  if (!p.FilaValida(fila)) return {};
  p.pendiente = true;
  return p.Dia(fila).ObservacionDelDia;
}

bool ObservacionAceptable(std::string_view texto) {
  return std::none_of(texto.begin(), texto.end(), [](char c) {
    // Where `char` is signed, bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Neither recomputes nor sets `pendiente`; it counts on `AbrirObservacion` having been called
// first.
bool FijarObservacion(Planilla& p, int fila, std::string_view texto) {
  if (!p.FilaValida(fila) || !ObservacionAceptable(texto)) return false;
  p.Dia(fila).ObservacionDelDia = std::string(texto);
  return true;
}

}  // namespace vw
