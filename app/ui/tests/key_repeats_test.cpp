#include "app/ui/key_repeats.h"

#include <gtest/gtest.h>

#include <cstring>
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
      {"a key let go and pressed again in one ms with another key pressed in between: a press of its own",
       {{'p', 0x31, 10, 2000},
        {'r', 0x31, 10, 2000},
        {'p', 0x35, 14, 2000},
        {'r', 0x35, 14, 2000},
        {'p', 0x31, 10, 2000},
        {'r', 0x31, 10, 2000}},
       "nnn"},
      {"the same with the other key still down",
       {{'p', 0x31, 10, 2000}, {'p', 0x35, 14, 2000}, {'r', 0x31, 10, 2001}, {'p', 0x31, 10, 2001},
        {'r', 0x35, 14, 2001}, {'r', 0x31, 10, 2001}},
       "nnn"},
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

// What an X server sends and what the toolkit then hands on, in the order
// the program sees them: the server's events come off its connection (and
// are judged there) before the toolkit hands them to a window, a burst of
// them at a time, and the toolkit drops those of a window that is gone.
struct Visto {
  char origen;  // 'x' the X server's event; 't' the toolkit's; 'c' the server's raw release
  Paso paso;
};

// The verdict on each of the toolkit's presses, in order.
std::string VeredictosDelToolkit(const std::vector<Visto>& vistos) {
  RepeticionesDeTeclado r;
  std::string v;
  for (const Visto& e : vistos) {
    const Paso& p = e.paso;
    if (e.origen == 'c') {
      r.SueltaEnElServidor(p.codigo, p.instante);
      continue;
    }
    const bool deX = e.origen == 'x';
    const bool rep =
        r.EsRepeticion(EventoDeTeclado{p.tipo == 'p', deX ? 0 : p.tecla, p.codigo, p.instante, !deX && p.marcada});
    if (!deX && p.tipo == 'p') v += rep ? 'r' : 'n';
  }
  return v;
}

TEST(RepeticionesDeTeclado, a_key_let_go_is_let_go_whatever_window_its_release_went_to) {
  constexpr int kEnter = 0x01000004;
  struct Caso {
    const char* nombre;
    std::vector<Visto> vistos;
    const char* esperado;
  };
  const Caso casos[] = {
      {"a press sent with its release closes its window, whose release the toolkit drops: the next press, "
       "1 s later, is new",
       {{'x', {'p', kEnter, 36, 1000}},
        {'x', {'r', kEnter, 36, 1000}},
        {'t', {'p', kEnter, 36, 1000}},
        {'x', {'p', kEnter, 36, 2000}},
        {'t', {'p', kEnter, 36, 2000}}},
       "nn"},
      {"the same, the release coming off the connection after the toolkit handed the press on",
       {{'x', {'p', kEnter, 36, 1000}},
        {'t', {'p', kEnter, 36, 1000}},
        {'x', {'r', kEnter, 36, 1001}},
        {'x', {'p', kEnter, 36, 1100}},
        {'t', {'p', kEnter, 36, 1100}},
        {'x', {'r', kEnter, 36, 1100}},
        {'t', {'r', kEnter, 36, 1100}}},
       "nn"},
      {"a reader's burst judged ahead of the toolkit: each press keeps its verdict",
       {{'x', {'p', kEnter, 36, 1000}},
        {'x', {'r', kEnter, 36, 1000}},
        {'x', {'p', kA, 38, 1010}},
        {'x', {'r', kA, 38, 1010}},
        {'x', {'p', kEnter, 36, 1020}},
        {'x', {'r', kEnter, 36, 1020}},
        {'t', {'p', kEnter, 36, 1000}},
        {'t', {'r', kEnter, 36, 1000}},
        {'t', {'p', kA, 38, 1010}},
        {'t', {'r', kA, 38, 1010}},
        {'t', {'p', kEnter, 36, 1020}}},
       "nnn"},
      {"held, an X server's pairs judged ahead of the toolkit, which marks some: one press",
       {{'x', {'p', kSupr, 119, 1000}},
        {'t', {'p', kSupr, 119, 1000}},
        {'x', {'r', kSupr, 119, 1660}},
        {'x', {'p', kSupr, 119, 1660}},
        {'x', {'r', kSupr, 119, 1693}},
        {'x', {'p', kSupr, 119, 1693}},
        {'t', {'r', kSupr, 119, 1660}},
        {'t', {'p', kSupr, 119, 1660}},
        {'t', {'r', kSupr, 119, 1693, true}},
        {'t', {'p', kSupr, 119, 1693, true}},
        {'x', {'r', kSupr, 119, 1720}}},
       "nrr"},
      {"held, presses with no release in between: repeats while no release is seen",
       {{'x', {'p', kEsc, 9, 1000}},
        {'t', {'p', kEsc, 9, 1000}},
        {'x', {'p', kEsc, 9, 1660}},
        {'t', {'p', kEsc, 9, 1660}},
        {'x', {'p', kEsc, 9, 1693}},
        {'t', {'p', kEsc, 9, 1693}},
        {'x', {'r', kEsc, 9, 1700}},
        {'x', {'p', kEsc, 9, 1800}},
        {'t', {'p', kEsc, 9, 1800}}},
       "nrrn"},
      {"the release went to no window (the keyboard between two windows), the server's raw release says it: "
       "the next press, 0.5 s later, is new",
       {{'x', {'p', kEnter, 36, 1000}},
        {'t', {'p', kEnter, 36, 1000}},
        {'c', {'r', kEnter, 36, 1050}},
        {'x', {'p', kEnter, 36, 1500}},
        {'t', {'p', kEnter, 36, 1500}}},
       "nn"},
      {"the raw release told before the press it follows is judged (the press waited for its window)",
       {{'c', {'r', kEnter, 36, 1050}},
        {'x', {'p', kEnter, 36, 1000}},
        {'t', {'p', kEnter, 36, 1000}},
        {'x', {'p', kEnter, 36, 1500}},
        {'t', {'p', kEnter, 36, 1500}}},
       "nn"},
      {"held as a remote desktop sends it, presses with no release: repeats until the raw release",
       {{'x', {'p', kEsc, 9, 1000}},
        {'t', {'p', kEsc, 9, 1000}},
        {'c', {'r', kEsc, 9, 900}},
        {'x', {'p', kEsc, 9, 1660}},
        {'t', {'p', kEsc, 9, 1660}},
        {'c', {'r', kEsc, 9, 1700}},
        {'x', {'p', kEsc, 9, 1800}},
        {'t', {'p', kEsc, 9, 1800}}},
       "nrn"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(VeredictosDelToolkit(c.vistos), c.esperado);
  }
}

// While a key pressed in the program is down, the program keeps asking
// for raw releases when the keyboard leaves it: its release goes there.
TEST(RepeticionesDeTeclado, knows_whether_a_key_pressed_is_not_let_go_yet) {
  RepeticionesDeTeclado r;
  EXPECT_FALSE(r.AlgunaAbajo());
  r.EsRepeticion(EventoDeTeclado{true, 0, 64, 1000, false});  // Alt, as Alt+Tab leaves the program
  EXPECT_TRUE(r.AlgunaAbajo());
  r.SueltaEnElServidor(64, 1200);
  EXPECT_FALSE(r.AlgunaAbajo()) << "its raw release told";
  r.EsRepeticion(EventoDeTeclado{true, 0, 36, 1300, false});
  r.SueltaEnElServidor(36, 900);
  EXPECT_TRUE(r.AlgunaAbajo()) << "a raw release of an earlier press says nothing of this one";
  r.EsRepeticion(EventoDeTeclado{false, 0, 36, 1350, false});
  EXPECT_FALSE(r.AlgunaAbajo()) << "its release reached the program";
}

// An X server's event as its connection hands it over: 32 bytes, the type
// first (its high bit set when another client sent it), the key's code,
// a sequence number, the server's time.
TEST(EventoDelServidorX, reads_a_key_event_and_nothing_else) {
  const auto evento = [](unsigned char tipo, unsigned char codigo, std::uint32_t hora) {
    std::vector<unsigned char> e(32, 0);
    e[0] = tipo;
    e[1] = codigo;
    std::memcpy(e.data() + 4, &hora, sizeof hora);
    return e;
  };
  const auto presion = EventoDelServidorX(evento(2, 36, 4'000'000'123u));
  ASSERT_TRUE(presion.has_value());
  EXPECT_EQ(*presion, (EventoDeTeclado{true, 0, 36, 4'000'000'123u, false}));
  const auto suelta = EventoDelServidorX(evento(3 | 0x80, 9, 77));
  ASSERT_TRUE(suelta.has_value());
  EXPECT_EQ(*suelta, (EventoDeTeclado{false, 0, 9, 77, false}));
  for (unsigned char otro : {0, 1, 4, 5, 6, 12, 35, 0x82 + 2})
    EXPECT_FALSE(EventoDelServidorX(evento(otro, 36, 5)).has_value()) << int(otro);
  EXPECT_FALSE(EventoDelServidorX(std::vector<unsigned char>{2, 36, 0, 0}).has_value());
}

// A raw event of the server's input extension: a generic event (35) of
// the extension's opcode, its type at 8 (13 a press, 14 a release), the
// server's time at 12 and the key's code at 16.
TEST(EventoDelServidorX, reads_a_raw_key_event_of_the_input_extension_only) {
  const auto evento = [](unsigned char tipo, unsigned char extension, std::uint16_t crudo, std::uint32_t codigo) {
    std::vector<unsigned char> e(32, 0);
    e[0] = tipo;
    e[1] = extension;
    std::memcpy(e.data() + 8, &crudo, sizeof crudo);
    const std::uint32_t hora = 4'000'000'123u;
    std::memcpy(e.data() + 12, &hora, sizeof hora);
    std::memcpy(e.data() + 16, &codigo, sizeof codigo);
    return e;
  };
  const auto suelta = EventoCrudoDelServidorX(evento(35, 131, 14, 36), 131);
  ASSERT_TRUE(suelta.has_value());
  EXPECT_EQ(*suelta, (EventoDeTeclado{false, 0, 36, 4'000'000'123u, false}));
  const auto presion = EventoCrudoDelServidorX(evento(35, 131, 13, 9), 131);
  ASSERT_TRUE(presion.has_value());
  EXPECT_TRUE(presion->presionada);
  EXPECT_FALSE(EventoCrudoDelServidorX(evento(35, 130, 14, 36), 131).has_value()) << "another extension";
  EXPECT_FALSE(EventoCrudoDelServidorX(evento(35, 131, 15, 36), 131).has_value()) << "a raw button";
  EXPECT_FALSE(EventoCrudoDelServidorX(evento(3, 131, 14, 36), 131).has_value()) << "a core release";
}

}  // namespace
}  // namespace vw
