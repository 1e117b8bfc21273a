// The events file takes an MH terminal's events once, even when a session
// stopped before the terminal's erase and the next read gets them again.
#include "punches/mh_events_file.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/mh_event_decoder.h"

namespace vw {
namespace {

std::string Evento(int usuario, const char* reloj = "   42") {
  char t[64];
  std::snprintf(t, sizeof t, "%010d 14/03/24 08:%02d %s 107", usuario, usuario % 60, reloj);
  return t;
}

TEST(EventosMh, the_events_already_at_the_end_of_this_clock_s_lines_are_counted) {
  const std::vector<std::string> eventos{Evento(1), Evento(2), Evento(3)};
  struct Caso {
    const char* nombre;
    std::vector<std::string> archivo;
    std::size_t ya;
  };
  const std::vector<Caso> casos{
      {"no file lines", {}, 0},
      {"the first two, another clock's line after them", {Evento(9), Evento(1), Evento(2), Evento(5, "   43")}, 2},
      {"all of them", {Evento(1), Evento(2), Evento(3)}, 3},
      {"the first one earlier, another of this clock last", {Evento(1), Evento(8)}, 0},
      {"another clock's same events", {Evento(1, "   43"), Evento(2, "   43")}, 0},
  };
  for (const Caso& k : casos) EXPECT_EQ(EventosYaEnArchivo(k.archivo, eventos, "   42"), k.ya) << k.nombre;
}

TEST(EventosMh, a_terminal_read_again_after_a_stop_adds_only_its_new_events) {
  EntornoPrueba ep;
  const std::vector<std::string> antes{Evento(1), Evento(2)};
  ASSERT_TRUE(GuardarEventosMH(ep.entorno, antes, "   42", false));
  const std::vector<std::string> despues{Evento(1), Evento(2), Evento(3)};
  ASSERT_TRUE(GuardarEventosMH(ep.entorno, despues, "   42", true));
  EXPECT_EQ(LeerLineas(ep.entorno.Archivo(kArchivoEventosMH)), despues);
  // Without an earlier session stopped short of the erase, a new read is new.
  ASSERT_TRUE(GuardarEventosMH(ep.entorno, {Evento(3)}, "   42", false));
  EXPECT_EQ(LeerLineas(ep.entorno.Archivo(kArchivoEventosMH))->size(), 4u);
}

}  // namespace
}  // namespace vw
