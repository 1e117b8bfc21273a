#pragma once
// One row of the table tests of a command that asks from inside a wait on
// the line, its box left open (DialogosGuionados with `retener`, the wait
// told by FijarDentroDeEspera in the test's `Prueba`, whose `p.dialogos` are
// the scripted ones and whose `fin` is what the command handed over): the
// command returns with the box up and nothing done; the answer does what it
// asked, on what it named, once.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace vw {

template <typename Prueba>
struct PreguntaEnEspera {
  const char* nombre;
  const char* tipo;  // the box put up
  std::function<void(Prueba&)> pedir;
  std::function<void(Prueba&)> entretanto;  // what changes while the box is open, if anything
  std::function<void(Prueba&)> responder;
  std::string fin;  // what the command hands over at the answer
  std::function<std::string(const Prueba&)> estado;
  std::string antes;    // the state while the box is open
  std::string despues;  // the state after the answer

  friend void PrintTo(const PreguntaEnEspera& c, std::ostream* os) { *os << c.nombre; }
};

template <typename Prueba>
void ComprobarPreguntaEnEspera(const PreguntaEnEspera<Prueba>& c) {
  Prueba t;
  c.pedir(t);
  ASSERT_EQ(t.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(t.p.dialogos.abiertas.front().tipo, c.tipo);
  EXPECT_FALSE(t.fin);
  if (c.entretanto) c.entretanto(t);
  EXPECT_EQ(c.estado(t), c.antes);
  c.responder(t);
  EXPECT_TRUE(t.p.dialogos.abiertas.empty());
  EXPECT_EQ(t.fin, c.fin);
  EXPECT_EQ(c.estado(t), c.despues);
}

}  // namespace vw
