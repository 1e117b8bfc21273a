#include "app/ui/type_ahead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vw {
namespace {

constexpr std::uint32_t kEditor = 0x400001;
constexpr std::uint32_t kNombre = 0x400010;  // a prompt the editor opened
constexpr std::uint32_t kTarjeta = 0x400020;  // the prompt the first one's Return opened

// A key event as the X server sends it: a press or release of a key code
// (its letter here, for reading), to a window, sent by a client or not.
EventoX Tecla(char letra, bool presion = true, std::uint32_t ventana = kEditor, bool enviada = false) {
  EventoX e{};
  e[0] = static_cast<unsigned char>((presion ? 2 : 3) | (enviada ? 0x80 : 0));
  e[1] = static_cast<unsigned char>(letra);
  std::memcpy(e.data() + 12, &ventana, sizeof ventana);
  return e;
}

std::uint32_t Ventana(const EventoX& e) {
  std::uint32_t v = 0;
  std::memcpy(&v, e.data() + 12, sizeof v);
  return v;
}

// The letters of the presses sent again, each checked to go to `ventana`.
std::string Letras(const std::vector<EventoX>& enviadas, std::uint32_t ventana) {
  std::string letras;
  for (const EventoX& e : enviadas) {
    EXPECT_EQ(Ventana(e), ventana);
    if ((e[0] & 0x7F) == 2) letras += static_cast<char>(e[1]);
  }
  return letras;
}

const Teclado kLibre{kEditor, false, 0};
Teclado BloqueadoPor(std::uint32_t modal) { return Teclado{kEditor, true, modal}; }
Teclado En(std::uint32_t ventana) { return Teclado{ventana, false, 0}; }

// Types each letter as a press and its release, as a card reader does.
std::vector<bool> Teclear(TecleoAnticipado& t, const std::string& letras, const Teclado& teclado,
                          std::uint64_t ahora = 0) {
  std::vector<bool> retenidas;
  for (char c : letras) {
    retenidas.push_back(t.Llega(Tecla(c), teclado, ahora));
    retenidas.push_back(t.Llega(Tecla(c, false), teclado, ahora));
  }
  return retenidas;
}

// The keys sent again come back from the X server, with the sent bit.
std::vector<bool> Vuelven(TecleoAnticipado& t, const std::vector<EventoX>& enviadas, const Teclado& teclado,
                          std::uint64_t ahora = 0) {
  std::vector<bool> retenidas;
  for (EventoX e : enviadas) {
    e[0] |= 0x80;
    retenidas.push_back(t.Llega(e, teclado, ahora));
  }
  return retenidas;
}

TEST(TecleoAnticipado, keys_for_a_window_not_blocked_go_on_and_other_events_are_not_looked_at) {
  TecleoAnticipado t;
  for (bool r : Teclear(t, "882", kLibre)) EXPECT_FALSE(r);
  EventoX expuesta{};
  expuesta[0] = 12;
  EXPECT_FALSE(t.Llega(expuesta, BloqueadoPor(kNombre), 0));
  EXPECT_FALSE(t.Pendiente());
  EXPECT_TRUE(t.Soltar(En(kNombre), 0).empty());
}

// Typed while the new prompt waits for the keyboard: held, in order, and
// sent to the prompt once it has the keyboard; back from the server, they
// go on to it.
TEST(TecleoAnticipado, keys_typed_before_the_prompt_has_the_keyboard_go_to_it_in_order) {
  TecleoAnticipado t;
  for (bool r : Teclear(t, "ZZ B3", BloqueadoPor(kNombre))) EXPECT_TRUE(r);
  EXPECT_TRUE(t.Soltar(BloqueadoPor(kNombre), 10).empty()) << "still waiting for the keyboard";
  const std::vector<EventoX> enviadas = t.Soltar(En(kNombre), 20);
  EXPECT_EQ(Letras(enviadas, kNombre), "ZZ B3");
  ASSERT_EQ(enviadas.size(), 10u) << "each release too";
  for (bool r : Vuelven(t, enviadas, En(kNombre), 30)) EXPECT_FALSE(r);
  EXPECT_FALSE(t.Pendiente());
  EXPECT_FALSE(t.Llega(Tecla('x'), En(kNombre), 40));
}

// A Return among them closes the name prompt and opens the card prompt:
// what came after it waits again, for the card prompt.
TEST(TecleoAnticipado, what_follows_a_return_that_opens_the_next_prompt_waits_for_that_one) {
  TecleoAnticipado t;
  Teclear(t, "zz\r882\r", BloqueadoPor(kNombre));
  const std::vector<EventoX> enviadas = t.Soltar(En(kNombre), 0);
  ASSERT_EQ(Letras(enviadas, kNombre), "zz\r882\r");
  // z, z and the Return's press go to the name prompt; its Return opened
  // the card prompt, which blocks the editor the keyboard fell back to.
  std::vector<bool> r = Vuelven(t, {enviadas.begin(), enviadas.begin() + 5}, En(kNombre));
  for (bool retenida : r) EXPECT_FALSE(retenida);
  r = Vuelven(t, {enviadas.begin() + 5, enviadas.end()}, BloqueadoPor(kTarjeta));
  for (bool retenida : r) EXPECT_TRUE(retenida);
  // Typed meanwhile: behind them.
  Teclear(t, "1", BloqueadoPor(kTarjeta));
  EXPECT_TRUE(t.Soltar(BloqueadoPor(kTarjeta), 0).empty());
  EXPECT_EQ(Letras(t.Soltar(En(kTarjeta), 0), kTarjeta), "882\r1");
}

// A key typed while the keys sent again are on their way does not pass
// them: it waits until they are back.
TEST(TecleoAnticipado, a_key_typed_while_the_held_ones_are_on_their_way_goes_behind_them) {
  TecleoAnticipado t;
  Teclear(t, "88", BloqueadoPor(kTarjeta));
  const std::vector<EventoX> enviadas = t.Soltar(En(kTarjeta), 0);
  ASSERT_EQ(enviadas.size(), 4u);
  Vuelven(t, {enviadas.begin(), enviadas.begin() + 2}, En(kTarjeta));
  for (bool r : Teclear(t, "2", En(kTarjeta))) EXPECT_TRUE(r);
  EXPECT_TRUE(t.Soltar(En(kTarjeta), 0).empty()) << "two still on their way";
  for (bool r : Vuelven(t, {enviadas.begin() + 2, enviadas.end()}, En(kTarjeta))) EXPECT_FALSE(r);
  EXPECT_EQ(Letras(t.Soltar(En(kTarjeta), 0), kTarjeta), "2");
}

// Held keys are dropped, as the toolkit drops keys for a blocked window,
// when the window they were typed for goes without taking the keyboard,
// or when they waited longer than a keyboard would; and keys sent again
// that never come back (their window went) stop holding the keys after
// them.
TEST(TecleoAnticipado, held_keys_that_cannot_reach_their_window_are_dropped_within_a_bound) {
  {
    SCOPED_TRACE("the prompt closed by the program before it had the keyboard");
    TecleoAnticipado t;
    Teclear(t, "12", BloqueadoPor(kNombre));
    EXPECT_TRUE(t.Soltar(kLibre, 0).empty());
    EXPECT_FALSE(t.Pendiente());
  }
  {
    SCOPED_TRACE("held past the bound");
    TecleoAnticipado t;
    Teclear(t, "1", BloqueadoPor(kNombre), 0);
    Teclear(t, "2", BloqueadoPor(kNombre), 100);
    EXPECT_EQ(Letras(t.Soltar(En(kNombre), TecleoAnticipado::kMaximaRetencion + 50), kNombre), "2");
  }
  {
    SCOPED_TRACE("refused by the server: their window went as they were sent");
    TecleoAnticipado t;
    Teclear(t, "1", BloqueadoPor(kNombre), 0);
    ASSERT_EQ(t.Soltar(En(kNombre), 0).size(), 2u);
    EXPECT_TRUE(t.Llega(Tecla('2'), En(kTarjeta), 10)) << "waits behind the ones on their way";
    t.NoEnviadas(2);
    const std::vector<EventoX> enviadas = t.Soltar(En(kTarjeta), 20);
    EXPECT_EQ(Letras(enviadas, kTarjeta), "2");
    Vuelven(t, enviadas, En(kTarjeta), 30);
    EXPECT_FALSE(t.Llega(Tecla('3'), En(kTarjeta), 40));
  }
  {
    SCOPED_TRACE("never back, and never said refused");
    TecleoAnticipado t;
    Teclear(t, "1", BloqueadoPor(kNombre), 0);
    ASSERT_EQ(t.Soltar(En(kNombre), 0).size(), 2u);
    EXPECT_TRUE(t.Llega(Tecla('2'), En(kTarjeta), 10));
    EXPECT_TRUE(t.Soltar(En(kTarjeta), TecleoAnticipado::kMaximaVuelta).empty()) << "a slow PC's keys are awaited";
    EXPECT_EQ(Letras(t.Soltar(En(kTarjeta), TecleoAnticipado::kMaximaVuelta + 1), kTarjeta), "2");
  }
}

}  // namespace
}  // namespace vw
