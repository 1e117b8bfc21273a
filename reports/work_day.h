#pragma once
// The work day of a punch. Each day has a 24-hour window centred on the
// middle of the employee's scheduled hours for its weekday, so a night shift
// that starts on one day and ends on the next is one work day; a punch
// belongs to the day whose window holds its instant, whatever file holds it.
#include <cstdint>
#include <string_view>

namespace vw {

struct VentanaDia {
  bool vacia = true;  // no slot in the schedule: no punch belongs to the day
  // Seconds since 30/12/1899 00:00; the start belongs to the window, the
  // end does not. Seconds, because the middle of the slot may fall on a
  // half minute.
  int64_t desde = 0;
  int64_t hasta = 0;

  bool Contiene(int64_t segundos) const { return !vacia && segundos >= desde && segundos < hasta; }
};

// The window of day `dia` (a day number) for the schedule record: the slot
// of its weekday (or the first non-blank one); entry = its first four
// characters, exit = its last four (HHMM), mid = (entry + exit) / 2. When
// entry is earlier than exit the window is [dia + mid - 12 h, dia + mid + 12 h);
// otherwise (the shift runs past midnight, or entry equals exit)
// [dia + mid, dia + mid + 24 h).
VentanaDia VentanaDeDia(std::string_view horario, int64_t dia);

// The instant of a day and a time of day.
inline int64_t Instante(int64_t dia, int minuto) { return dia * 86400 + int64_t{minuto} * 60; }

// The date on which a time of day lies inside the window of row `dia`: the
// one of the day before, the day itself and the day after whose instant at
// that time the window holds; `dia` itself when the row has no window. A
// punch added by hand on a row is dated so, and so is read back on that row.
int64_t FechaEnVentana(const VentanaDia& ventana, int64_t dia, int minuto);

}  // namespace vw
