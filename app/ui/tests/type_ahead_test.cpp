#include "app/ui/type_ahead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vw {
namespace {

constexpr std::uint32_t kEditor = 0x400001;
constexpr std::uint32_t kNombre = 0x400010;   // a prompt the editor opened
constexpr std::uint32_t kTarjeta = 0x400020;  // the prompt the first one's Return opened

// A key event as the X server sends it: a press or release of a key code
// (its letter here, for reading), stamped with the server's time, to a
// window, sent by a client or not.
EventoX Tecla(char letra, bool presion, std::uint32_t instante, std::uint32_t ventana = kEditor) {
  EventoX e{};
  e[0] = static_cast<unsigned char>(presion ? 2 : 3);
  e[1] = static_cast<unsigned char>(letra);
  std::memcpy(e.data() + 4, &instante, sizeof instante);
  std::memcpy(e.data() + 12, &ventana, sizeof ventana);
  return e;
}

std::uint32_t Ventana(const EventoX& e) {
  std::uint32_t v = 0;
  std::memcpy(&v, e.data() + 12, sizeof v);
  return v;
}

std::uint32_t Instante(const EventoX& e) {
  std::uint32_t v = 0;
  std::memcpy(&v, e.data() + 4, sizeof v);
  return v;
}

bool EsPresion(const EventoX& e) { return (e[0] & 0x7F) == 2; }

const Teclado kLibre{kEditor, false, 0};
Teclado BloqueadoPor(std::uint32_t modal) { return Teclado{kEditor, true, modal}; }
Teclado En(std::uint32_t ventana) { return Teclado{ventana, false, 0}; }

// The X server's side and the toolkit's around one TecleoAnticipado: keys
// typed, what the toolkit got of them (and so delivered), what was sent
// again and came back.
struct Teclados {
  TecleoAnticipado t;
  std::uint32_t reloj = 1000;  // the server's time stamps
  std::uint64_t ahora = 0;     // the program's ms
  std::string recibidas;       // the presses the toolkit got, in order
  std::vector<std::uint32_t> ventanas;  // and the window each went to

  // A press and its release as they come off the connection in one
  // batch, as a card reader sends them: neither delivered yet. Whether
  // each was held.
  std::vector<bool> Llegan(const std::string& letras, const Teclado& teclado) {
    std::vector<bool> retenidas;
    for (char c : letras) {
      const std::uint32_t i = reloj++;
      for (bool presion : {true, false}) {
        const bool r = t.Llega(Tecla(c, presion, i), teclado, ahora);
        retenidas.push_back(r);
        if (!r && presion) Recibe(c, teclado.ventana, i);
      }
    }
    return retenidas;
  }

  // The toolkit got a press: the letter, the window; it is delivered once
  // Entregar says so.
  void Recibe(char c, std::uint32_t ventana, std::uint32_t instante) {
    t.ParaVentana(static_cast<std::uint8_t>(c), instante);
    recibidas += c;
    ventanas.push_back(ventana);
    porEntregar.push_back({static_cast<std::uint8_t>(c), instante});
  }
  std::vector<std::pair<std::uint8_t, std::uint32_t>> porEntregar;

  // The toolkit delivers what it got, in order.
  void Entregar() {
    for (const auto& [codigo, instante] : porEntregar) t.Entregada(codigo, instante);
    porEntregar.clear();
  }

  // Typed at a person's pace: each press is delivered before the next key.
  std::vector<bool> Teclear(const std::string& letras, const Teclado& teclado) {
    std::vector<bool> retenidas;
    for (char c : letras) {
      for (bool r : Llegan(std::string(1, c), teclado)) retenidas.push_back(r);
      Entregar();
    }
    return retenidas;
  }

  // Soltar and the round trip through the server of what it sends, the
  // toolkit delivering each press as it gets it, until nothing more goes
  // with the keyboard as `teclado`. What was sent, in order.
  std::vector<EventoX> Vuelta(const Teclado& teclado) {
    std::vector<EventoX> todas;
    for (std::vector<EventoX> enviadas = t.Soltar(teclado, ahora); !enviadas.empty();
         enviadas = t.Soltar(teclado, ahora)) {
      for (EventoX e : enviadas) {
        todas.push_back(e);
        e[0] |= 0x80;
        if (!t.Llega(e, teclado, ahora) && EsPresion(e)) Recibe(static_cast<char>(e[1]), Ventana(e), Instante(e));
      }
      Entregar();
    }
    return todas;
  }
};

// The presses among events sent again, each checked to go to `ventana`.
std::string Letras(const std::vector<EventoX>& enviadas, std::uint32_t ventana) {
  std::string letras;
  for (const EventoX& e : enviadas) {
    EXPECT_EQ(Ventana(e), ventana);
    if (EsPresion(e)) letras += static_cast<char>(e[1]);
  }
  return letras;
}

TEST(TecleoAnticipado, keys_typed_at_a_persons_pace_go_on_and_other_events_are_not_looked_at) {
  Teclados k;
  for (bool r : k.Teclear("882", kLibre)) EXPECT_FALSE(r);
  EventoX expuesta{};
  expuesta[0] = 12;
  EXPECT_FALSE(k.t.Llega(expuesta, BloqueadoPor(kNombre), 0));
  EXPECT_FALSE(k.t.Pendiente());
  EXPECT_TRUE(k.t.Soltar(En(kNombre), 0).empty());
  EXPECT_EQ(k.recibidas, "882");
}

// Typed while the new prompt waits for the keyboard: held, in order, and
// sent to the prompt once it has the keyboard, one press at a time, each
// once the one before it was delivered.
TEST(TecleoAnticipado, keys_typed_before_the_prompt_has_the_keyboard_go_to_it_in_order) {
  Teclados k;
  for (bool r : k.Llegan("ZZ B3", BloqueadoPor(kNombre))) EXPECT_TRUE(r);
  EXPECT_TRUE(k.t.Soltar(BloqueadoPor(kNombre), 10).empty()) << "still waiting for the keyboard";
  const std::vector<EventoX> primera = k.t.Soltar(En(kNombre), 20);
  ASSERT_EQ(Letras(primera, kNombre), "Z") << "the next waits for this one to act";
  EXPECT_TRUE(k.t.Soltar(En(kNombre), 20).empty()) << "on its way";
  EventoX vuelta = primera[0];
  vuelta[0] |= 0x80;
  EXPECT_FALSE(k.t.Llega(vuelta, En(kNombre), 30));
  EXPECT_TRUE(k.t.Soltar(En(kNombre), 30).empty()) << "not delivered yet";
  k.Recibe('Z', kNombre, Instante(vuelta));
  k.Entregar();
  const std::vector<EventoX> resto = k.Vuelta(En(kNombre));
  EXPECT_EQ(Letras(resto, kNombre), "Z B3");
  EXPECT_EQ(resto.size(), 9u) << "each release too";
  EXPECT_EQ(k.recibidas, "ZZ B3");
  EXPECT_FALSE(k.t.Pendiente());
  EXPECT_FALSE(k.t.Llega(Tecla('x', true, 5000), En(kNombre), 40));
}

// A Return among them closes the name prompt and opens the card prompt:
// what came after it is not sent until the Return acted, and then goes
// to the card prompt once it has the keyboard.
TEST(TecleoAnticipado, keys_after_a_return_wait_until_it_acted_and_go_where_the_keyboard_went) {
  Teclados k;
  k.Llegan("zz\r882\r", BloqueadoPor(kNombre));
  // The name prompt has the keyboard: up to its Return, and no further.
  std::vector<EventoX> enviadas;
  while (k.recibidas.size() < 3) {
    const std::vector<EventoX> una = k.t.Soltar(En(kNombre), 0);
    ASSERT_FALSE(una.empty());
    for (EventoX e : una) {
      enviadas.push_back(e);
      e[0] |= 0x80;
      if (!k.t.Llega(e, En(kNombre), 0) && EsPresion(e)) k.Recibe(static_cast<char>(e[1]), kNombre, Instante(e));
    }
    if (k.recibidas.size() < 3) k.Entregar();
  }
  EXPECT_EQ(Letras(enviadas, kNombre), "zz\r");
  EXPECT_TRUE(k.t.Soltar(En(kNombre), 0).empty()) << "the Return has not acted yet";
  // It acts: the name prompt closes and the card prompt opens over the
  // editor, which has the keyboard until the card prompt takes it.
  k.Entregar();
  EXPECT_TRUE(k.t.Soltar(BloqueadoPor(kTarjeta), 0).empty());
  EXPECT_TRUE(k.t.Soltar(Teclado{}, 0).empty()) << "the keyboard is nowhere for a moment";
  // Typed meanwhile: behind them.
  for (bool r : k.Llegan("1", BloqueadoPor(kTarjeta))) EXPECT_TRUE(r);
  EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "882\r1");
  EXPECT_EQ(k.recibidas, "zz\r882\r1");
}

// At a reader's speed, a batch off the connection holds a key that opens
// a prompt and what was typed into it: the toolkit has not delivered the
// first when the others come, so they wait for it to act, and go to the
// prompt it opened, not to the window under it.
TEST(TecleoAnticipado, keys_right_after_a_key_that_opens_a_prompt_go_to_that_prompt) {
  Teclados k;
  const std::vector<bool> r = k.Llegan("\tJuan", kLibre);  // the Tab stands for the editor's Insert
  EXPECT_FALSE(r[0]) << "the first press goes on";
  EXPECT_FALSE(r[1]) << "and its release after it";
  for (std::size_t i = 2; i < r.size(); ++i) EXPECT_TRUE(r[i]) << i;
  EXPECT_TRUE(k.t.Soltar(kLibre, 0).empty()) << "Insert not delivered yet";
  k.Entregar();  // it opens the name prompt
  EXPECT_TRUE(k.t.Soltar(BloqueadoPor(kNombre), 0).empty());
  EXPECT_EQ(Letras(k.Vuelta(En(kNombre)), kNombre), "Juan");
  EXPECT_EQ(k.ventanas, (std::vector<std::uint32_t>{kEditor, kNombre, kNombre, kNombre, kNombre}));
}

// The last prompt's Return closed it, and the keys typed right after it
// (the next employee's Insert and name) were sent by the X server to that
// prompt: they come once it is gone, before the editor under it has the
// keyboard back. The toolkit would drop them (it has no window for them):
// they wait for the window that takes the keyboard next, and go on from
// there as if typed into it.
TEST(TecleoAnticipado, keys_that_come_with_the_keyboard_nowhere_wait_for_the_window_that_takes_it) {
  Teclados k;
  for (bool r : k.Llegan("\tJ", Teclado{})) EXPECT_TRUE(r);  // the Tab stands for the editor's Insert
  EXPECT_TRUE(k.t.Soltar(Teclado{}, 0).empty()) << "no window has the keyboard yet";
  const std::vector<EventoX> insertar = k.t.Soltar(kLibre, 10);
  ASSERT_EQ(Letras(insertar, kEditor), "\t");
  EventoX vuelta = insertar[0];
  vuelta[0] |= 0x80;
  EXPECT_FALSE(k.t.Llega(vuelta, kLibre, 10));
  k.Recibe('\t', kEditor, Instante(vuelta));
  k.Entregar();  // it opens the name prompt
  EXPECT_TRUE(k.t.Soltar(BloqueadoPor(kNombre), 20).empty());
  EXPECT_EQ(Letras(k.Vuelta(En(kNombre)), kNombre), "J");
  EXPECT_EQ(k.ventanas, (std::vector<std::uint32_t>{kEditor, kNombre}));
  // A key sent again that comes back with the keyboard nowhere waits again.
  k.Llegan("5", BloqueadoPor(kTarjeta));
  const std::vector<EventoX> cinco = k.t.Soltar(En(kTarjeta), 30);
  ASSERT_EQ(cinco.size(), 1u);
  vuelta = cinco[0];
  vuelta[0] |= 0x80;
  EXPECT_TRUE(k.t.Llega(vuelta, Teclado{}, 30));
  EXPECT_EQ(Letras(k.Vuelta(kLibre), kEditor), "5");
}

// A press that does not move the keyboard lets the keys behind it go to
// the same window once it was delivered.
TEST(TecleoAnticipado, keys_behind_a_press_that_stays_go_to_the_same_window) {
  Teclados k;
  k.Llegan("12\r3", kLibre);
  k.Entregar();
  EXPECT_EQ(Letras(k.Vuelta(kLibre), kEditor), "2\r3");
  EXPECT_EQ(k.recibidas, "12\r3");
}

// A key typed while the keys sent again are on their way does not pass
// them: it waits until they are back.
TEST(TecleoAnticipado, a_key_typed_while_the_held_ones_are_on_their_way_goes_behind_them) {
  Teclados k;
  k.Llegan("8", BloqueadoPor(kTarjeta));
  const std::vector<EventoX> enviadas = k.t.Soltar(En(kTarjeta), 0);
  ASSERT_EQ(enviadas.size(), 1u);
  for (bool r : k.Llegan("2", En(kTarjeta))) EXPECT_TRUE(r);
  EventoX e = enviadas[0];
  e[0] |= 0x80;
  EXPECT_FALSE(k.t.Llega(e, En(kTarjeta), 0));
  k.Recibe('8', kTarjeta, Instante(e));
  k.Entregar();
  EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "2") << "its release first, then the 2";
  EXPECT_EQ(k.recibidas, "82");
}

// Keys sent again that come back to a window a new modal one blocks are
// held again, ahead of those still held.
TEST(TecleoAnticipado, keys_sent_again_held_again_keep_their_place) {
  Teclados k;
  k.Llegan("ab", BloqueadoPor(kNombre));
  k.Entregar();
  const std::vector<EventoX> a = k.t.Soltar(En(kNombre), 0);
  ASSERT_EQ(Letras(a, kNombre), "a");
  EventoX e = a[0];
  e[0] |= 0x80;
  EXPECT_TRUE(k.t.Llega(e, BloqueadoPor(kTarjeta), 0));
  EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "ab");
}

// Keys typed far ahead of a busy PC go one press at a time, for longer
// in all than a keyboard waits: none is dropped while they go.
TEST(TecleoAnticipado, a_long_queue_going_a_key_at_a_time_loses_none) {
  Teclados k;
  k.Llegan("0123456789", BloqueadoPor(kNombre));
  std::vector<EventoX> enviadas;
  for (int vuelta = 0; vuelta < 100 && k.t.Pendiente(); ++vuelta) {
    k.ahora += 500;  // each round trip half a second
    for (EventoX e : k.t.Soltar(En(kNombre), k.ahora)) {
      enviadas.push_back(e);
      e[0] |= 0x80;
      if (!k.t.Llega(e, En(kNombre), k.ahora) && EsPresion(e)) k.Recibe(static_cast<char>(e[1]), kNombre, Instante(e));
    }
    k.Entregar();
  }
  EXPECT_EQ(Letras(enviadas, kNombre), "0123456789");
  EXPECT_GT(k.ahora, TecleoAnticipado::kMaximaRetencion);
}

// Held keys are dropped, as the toolkit drops keys for a blocked window,
// when the window they were typed for goes without taking the keyboard,
// or when they waited longer than a keyboard would, and the operator is
// told (once); keys sent again that never come back stop holding the keys
// after them and drop none; a press the toolkit drops, or never delivers,
// stops holding the keys after it, and is told dropped.
TEST(TecleoAnticipado, held_keys_that_cannot_reach_their_window_are_dropped_within_a_bound) {
  {
    SCOPED_TRACE("the prompt closed by the program before it had the keyboard");
    Teclados k;
    k.Llegan("12", BloqueadoPor(kNombre));
    EXPECT_TRUE(k.t.Soltar(kLibre, 0).empty());
    EXPECT_FALSE(k.t.Pendiente());
    EXPECT_TRUE(k.t.Descarto());
    EXPECT_FALSE(k.t.Descarto()) << "told once";
  }
  {
    SCOPED_TRACE("held past the bound");
    Teclados k;
    k.Llegan("1", BloqueadoPor(kNombre));
    k.ahora = 100;
    k.Llegan("2", BloqueadoPor(kNombre));
    k.ahora = TecleoAnticipado::kMaximaRetencion + 50;
    EXPECT_EQ(Letras(k.Vuelta(En(kNombre)), kNombre), "2");
    EXPECT_TRUE(k.t.Descarto());
  }
  {
    SCOPED_TRACE("held past the bound with the keyboard nowhere");
    Teclados k;
    k.Llegan("1", Teclado{});
    k.ahora = TecleoAnticipado::kMaximaRetencion + 1;
    EXPECT_TRUE(k.t.Soltar(Teclado{}, k.ahora).empty());
    EXPECT_FALSE(k.t.Descarto()) << "kept while no window can take it";
    EXPECT_TRUE(k.t.Soltar(kLibre, k.ahora).empty());
    EXPECT_TRUE(k.t.Descarto());
  }
  {
    SCOPED_TRACE("refused by the server: their window went as they were sent");
    Teclados k;
    k.Llegan("1", BloqueadoPor(kNombre));
    ASSERT_EQ(k.t.Soltar(En(kNombre), 0).size(), 1u);
    EXPECT_TRUE(k.t.Llega(Tecla('2', true, 2000), En(kTarjeta), 10)) << "waits behind the one on its way";
    k.t.NoEnviadas(1);
    k.ahora = 20;
    EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "2") << "1's release was for the prompt that went";
    EXPECT_TRUE(k.t.Descarto());
  }
  {
    SCOPED_TRACE("never back, and never said refused");
    Teclados k;
    k.Llegan("1", BloqueadoPor(kNombre));
    ASSERT_EQ(k.t.Soltar(En(kNombre), 0).size(), 1u);
    EXPECT_TRUE(k.t.Llega(Tecla('2', true, 2000), En(kTarjeta), 10));
    k.ahora = TecleoAnticipado::kMaximaVuelta;
    EXPECT_TRUE(k.t.Soltar(En(kTarjeta), k.ahora).empty()) << "a slow PC's keys are awaited";
    k.ahora = TecleoAnticipado::kMaximaVuelta + 1;
    EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "2");
    EXPECT_FALSE(k.t.Descarto());
  }
  {
    SCOPED_TRACE("a press the toolkit dropped (a box came up over its window first), told");
    Teclados k;
    k.Llegan("xy", kLibre);
    k.t.SinEntregar();
    EXPECT_TRUE(k.t.Descarto());
    EXPECT_EQ(Letras(k.Vuelta(kLibre), kEditor), "y");
    EXPECT_FALSE(k.t.Descarto()) << "told once";
    k.t.SinEntregar();
    EXPECT_FALSE(k.t.Descarto()) << "nothing handed over and undelivered: nothing dropped";
  }
  {
    SCOPED_TRACE("a dead key and the letter it accents, taken by the input method to compose one character");
    Teclados k;
    for (char c : std::string("'e")) {
      const std::uint32_t i = k.reloj++;
      EXPECT_FALSE(k.t.Llega(Tecla(c, true, i), kLibre, k.ahora));
      k.t.SinEntregar();
      EXPECT_FALSE(k.t.Llega(Tecla(c, false, i), kLibre, k.ahora));
    }
    EXPECT_FALSE(k.t.Descarto()) << "nothing dropped";
    k.Teclear("x", kLibre);
    EXPECT_EQ(k.recibidas, "x") << "the keys after them go on";
    EXPECT_FALSE(k.t.Pendiente());
  }
  {
    SCOPED_TRACE("a press never delivered, and never told dropped");
    Teclados k;
    k.Llegan("xy", kLibre);
    k.ahora = TecleoAnticipado::kMaximaEntrega;
    EXPECT_TRUE(k.t.Soltar(kLibre, k.ahora).empty()) << "a slow PC's delivery is awaited";
    EXPECT_FALSE(k.t.Descarto());
    k.ahora = TecleoAnticipado::kMaximaEntrega + 1;
    EXPECT_EQ(Letras(k.Vuelta(kLibre), kEditor), "y");
    EXPECT_TRUE(k.t.Descarto());
  }
}

// The program's time for held keys goes as the clock does while it looks
// often, and a gap in which it could not look (its window thread held)
// counts at most kPasoMaximo.
TEST(TiempoDeMirar, counts_the_time_the_program_could_look_at_the_keys) {
  TiempoDeMirar t;
  EXPECT_EQ(t.Ahora(5000), 0u) << "its first look starts it";
  EXPECT_EQ(t.Ahora(5200), 200u);
  EXPECT_EQ(t.Ahora(5400), 400u);
  EXPECT_EQ(t.Ahora(9400), 400u + TiempoDeMirar::kPasoMaximo) << "held four seconds";
  EXPECT_EQ(t.Ahora(9500), 500u + TiempoDeMirar::kPasoMaximo);
  EXPECT_EQ(t.Ahora(9500), 500u + TiempoDeMirar::kPasoMaximo) << "two looks in one ms";
}

// A prompt answered while a capture's dialogue runs under its loop hands
// its answer over only once that dialogue returns: keys typed meanwhile
// wait for whatever the answer opens (the next prompt), however long the
// dialogue takes, and then go to it whole; with nothing opened, to the
// window the prompt belonged to.
TEST(TecleoAnticipado, keys_typed_while_a_prompts_answer_is_on_its_way_wait_for_what_it_opens) {
  Teclado enCamino = En(kEditor);
  enCamino.enCamino = true;
  {
    SCOPED_TRACE("the next prompt opens once the answer arrived");
    Teclados k;
    EXPECT_EQ(k.Llegan("80012", enCamino), std::vector<bool>(10, true));
    for (int i = 1; i <= 10; ++i) {
      k.ahora = static_cast<std::uint64_t>(i) * 1000;
      EXPECT_TRUE(k.t.Soltar(enCamino, k.ahora).empty());
    }
    // The capture's dialogue returned after 10 s; the card prompt holds the
    // editor until it takes the keyboard.
    k.ahora += 50;
    EXPECT_TRUE(k.t.Soltar(BloqueadoPor(kTarjeta), k.ahora).empty());
    k.ahora += 50;
    EXPECT_EQ(Letras(k.Vuelta(En(kTarjeta)), kTarjeta), "80012");
    EXPECT_FALSE(k.t.Descarto());
  }
  {
    SCOPED_TRACE("the answer opens nothing: the keys go to the editor");
    Teclados k;
    k.Llegan("ab", enCamino);
    k.ahora = 8000;
    EXPECT_TRUE(k.t.Soltar(enCamino, k.ahora).empty());
    k.ahora += 200;
    EXPECT_EQ(Letras(k.Vuelta(kLibre), kEditor), "ab");
    EXPECT_FALSE(k.t.Descarto());
  }
}

}  // namespace
}  // namespace vw
