#pragma once
// The session window shows a transfer's progress (the bar, the moving
// indicator, the punch count) as the dialogue reports it: once for every
// record or block, hundreds of times a second on a fast line, where drawing
// each would cost more than the transfer itself. The window keeps the
// latest values and draws them when a drawing is due: an interval after the
// last one once enough values changed (about one drawing for so many
// records, so a slow line draws no more often per record than a fast one),
// or a longer interval after it however few changed (a slow line still
// moves). A step that ends (the transfer, the clock, the session) draws
// what is pending at once.
#include <cstdint>
#include <optional>

namespace vw {

// Between two drawings of the progress: at least this long,
inline constexpr int64_t kIntervaloDibujoMs = 50;
// and this many changes of the shown values (two a record: the indicator
// and the bar; a drawing costs as much as tens of records),
inline constexpr int kCambiosPorDibujo = 128;
// unless this long has passed since the last drawing (longer than a 9,600
// bps line takes for those records, so it too draws by records).
inline constexpr int64_t kIntervaloMaximoDibujoMs = 1500;

class LimitadorDibujo {
 public:
  explicit LimitadorDibujo(int64_t intervaloMs = kIntervaloDibujoMs, int cambiosPorDibujo = kCambiosPorDibujo,
                           int64_t intervaloMaximoMs = kIntervaloMaximoDibujoMs)
      : intervalo_(intervaloMs), cambiosPorDibujo_(cambiosPorDibujo), maximo_(intervaloMaximoMs) {}

  // A shown value changed at `ahoraMs`. When this makes a drawing due, or
  // due sooner than it was, the milliseconds after which it is (0: at the
  // window's next turn; the first change ever is drawn so); nothing when
  // the drawing already asked for stands.
  std::optional<int64_t> Cambio(int64_t ahoraMs);
  // The values were drawn at `ahoraMs`, when due or at the end of a step.
  void Dibujado(int64_t ahoraMs);
  // A change waits to be drawn.
  bool Pendiente() const { return cambios_ > 0; }

 private:
  int64_t intervalo_;
  int cambiosPorDibujo_;
  int64_t maximo_;
  int cambios_ = 0;                // since the last drawing
  std::optional<int64_t> ultimo_;  // when the values were last drawn
  std::optional<int64_t> vence_;   // when the drawing asked for is due
};

}  // namespace vw
