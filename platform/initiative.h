#pragma once
// Whether what runs now is the program acting by itself (a scheduled
// capture and what it shows, the hourly clock, the seasonal change's pass
// over the clocks) or what the operator asked for.
//
// A road the program takes by itself marks itself while it runs
// (PorSiMisma). Its waits run the window events, and what they run then (a
// key the operator typed into an editor, the answer to a box he gave, a
// timer of a window he opened) is not that road's: it runs deeper in the
// window events than the road was entered. So the program acts by itself
// only at the depth its innermost road was entered at.
//
// Plain C++: the program tells how deep the window events run (the event
// loops inside one another and the waits' passes over them).
#include <functional>
#include <vector>

namespace vw {

class Iniciativa {
 public:
  // How deep the window events run now; 0 when nobody told.
  void FijarProfundidad(std::function<int()> profundidad) { profundidad_ = std::move(profundidad); }

  bool PorSiMisma() const { return !marcos_.empty() && Profundidad() == marcos_.back(); }

  // While it lives, the road that made it runs by itself (with
  // `porSiMisma`; otherwise it marks nothing).
  class Propia {
   public:
    Propia(Iniciativa& iniciativa, bool porSiMisma = true);
    ~Propia();
    Propia(const Propia&) = delete;
    Propia& operator=(const Propia&) = delete;

   private:
    Iniciativa& iniciativa_;
    bool marcada_;
  };

 private:
  int Profundidad() const { return profundidad_ ? profundidad_() : 0; }

  std::function<int()> profundidad_;
  // The depth each road running by itself was entered at, innermost last.
  std::vector<int> marcos_;
};

}  // namespace vw
