#pragma once
// The session window shows a transfer's progress (the bar, the moving
// indicator, the punch count) as the dialogue reports it: once for every
// record or block, hundreds of times a second on a fast line, where drawing
// each would cost more than the transfer itself. The window keeps the
// latest values and draws them at most once per interval; a step that ends
// (the transfer, the clock, the session) draws what is pending at once.
#include <cstdint>
#include <optional>

namespace vw {

// Between two drawings of the progress.
inline constexpr int64_t kIntervaloDibujoMs = 50;

class LimitadorDibujo {
 public:
  explicit LimitadorDibujo(int64_t intervaloMs = kIntervaloDibujoMs) : intervalo_(intervaloMs) {}

  // A shown value changed at `ahoraMs`. When no drawing is due yet, the
  // milliseconds after which one is (0, at the window's next turn, when the
  // last drawing is an interval old or there was none); nothing when one is
  // already due.
  std::optional<int64_t> Cambio(int64_t ahoraMs);
  // The values were drawn at `ahoraMs`, when due or at the end of a step.
  void Dibujado(int64_t ahoraMs);
  // A change waits to be drawn.
  bool Pendiente() const { return pendiente_; }

 private:
  int64_t intervalo_;
  bool pendiente_ = false;
  std::optional<int64_t> ultimo_;  // when the values were last drawn
};

}  // namespace vw
