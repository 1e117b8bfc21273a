#include "app/ui/key_repeats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vw {
namespace {

constexpr int kSupr = 0x01000007;
constexpr int kEsc = 0x01000000;
constexpr int kA = 0x41;

// p/r: a press or a release; "*" marks it as a repeat.
struct Paso {
  char tipo;  // 'p' or 'r'
  int tecla;
  unsigned codigo;
  unsigned long instante;
  bool marcada = false;
};

// The verdict on each press, in order: "n" a new press, "r" a repeat.
std::string Veredictos(const std::vector<Paso>& pasos) {
  RepeticionesDeTeclado r;
  std::string v;
  for (const Paso& p : pasos) {
    const bool rep = r.EsRepeticion(EventoDeTeclado{p.tipo == 'p', p.tecla, p.codigo, p.instante, p.marcada});
    if (p.tipo == 'p') v += rep ? 'r' : 'n';
  }
  return v;
}

TEST(RepeticionesDeTeclado, tells_a_repeat_however_the_window_system_sends_it) {
  struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
    const char* esperado;
  };
  const Caso casos[] = {
      {"marked repeats",
       {{'p', kSupr, 119, 1000}, {'r', kSupr, 119, 1660, true}, {'p', kSupr, 119, 1660, true},
        {'r', kSupr, 119, 1700}},
       "nr"},
      {"an X server's pairs, unmarked: a release and a press with one time stamp",
       {{'p', kSupr, 119, 1000},
        {'r', kSupr, 119, 1660},
        {'p', kSupr, 119, 1660},
        {'r', kSupr, 119, 1700},
        {'p', kSupr, 119, 1700},
        {'r', kSupr, 119, 1720}},
       "nrr"},
      {"pairs, some marked and some not",
       {{'p', kSupr, 119, 1000},
        {'r', kSupr, 119, 1660},
        {'p', kSupr, 119, 1660},
        {'r', kSupr, 119, 1700, true},
        {'p', kSupr, 119, 1700, true},
        {'r', kSupr, 119, 1740},
        {'p', kSupr, 119, 1740}},
       "nrrr"},
      {"presses after a press, never released",
       {{'p', kSupr, 119, 1000}, {'p', kSupr, 119, 1660}, {'p', kSupr, 119, 1700}, {'r', kSupr, 119, 1720}},
       "nrr"},
      {"released and pressed again, a time later: two presses",
       {{'p', kSupr, 119, 1000}, {'r', kSupr, 119, 1090}, {'p', kSupr, 119, 1200}, {'r', kSupr, 119, 1290}},
       "nn"},
      {"a repeat after the press went to another window carries on: the key's code tells it",
       {{'p', kEsc, 9, 1000}, {'r', kEsc, 9, 1660}, {'p', kEsc, 9, 1660}, {'p', kEsc, 9, 1700}}, "nrr"},
      {"Alt let go before the letter: the letter's repeats are its own",
       {{'p', 0x01000023, 64, 900},
        {'p', kA, 38, 1000},
        {'r', 0x01000023, 64, 1200},
        {'r', kA, 38, 1660},
        {'p', kA, 38, 1660}},
       "nnr"},
      {"another key between press and release is a press of its own",
       {{'p', kA, 38, 1000}, {'p', kSupr, 119, 1010}, {'r', kA, 38, 1050}, {'r', kSupr, 119, 1060}}, "nn"},
      {"a release lost to another program's window: a press much later is new",
       {{'p', kSupr, 119, 1000}, {'p', kSupr, 119, 9000}}, "nn"},
      {"events made up without a code or a time tell nothing by their times",
       {{'p', kSupr, 0, 0}, {'r', kSupr, 0, 0}, {'p', kSupr, 0, 0}, {'r', kSupr, 0, 0}, {'p', kSupr, 0, 5},
        {'r', kSupr, 0, 5}, {'p', kSupr, 0, 5}},
       "nnnn"},
      {"made up without a code, marked: a repeat",
       {{'p', kSupr, 0, 0}, {'r', kSupr, 0, 0, true}, {'p', kSupr, 0, 0, true}}, "nr"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Veredictos(c.pasos), c.esperado);
  }
}

// The toolkit hands one event on several times (the window, the widget with
// the keyboard, its parents; the question about shortcuts before the
// press): each time it is the same event, with the verdict it had, also
// when a box the press put up took other keys meanwhile.
TEST(RepeticionesDeTeclado, one_event_handed_on_keeps_its_verdict) {
  RepeticionesDeTeclado r;
  const EventoDeTeclado presion{true, kSupr, 119, 1000, false};
  EXPECT_FALSE(r.EsRepeticion(presion));
  EXPECT_FALSE(r.EsRepeticion(presion));
  EXPECT_FALSE(r.EsRepeticion(EventoDeTeclado{true, kA, 38, 1100, false}));
  EXPECT_FALSE(r.EsRepeticion(EventoDeTeclado{false, kA, 38, 1150, false}));
  EXPECT_FALSE(r.EsRepeticion(presion));
  const EventoDeTeclado repeticion{true, kSupr, 119, 1660, false};
  EXPECT_TRUE(r.EsRepeticion(repeticion));
  EXPECT_TRUE(r.EsRepeticion(repeticion));
}

}  // namespace
}  // namespace vw
