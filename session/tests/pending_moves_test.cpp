// The moves of what is kept for the clocks an Aplicar moved are noted
// before the clocks file is written, and carried out from the note: a stop
// anywhere between the note and its removal leaves, once the next start or
// Aplicar carries it out, every kept file as one carrying out without a
// stop leaves it, and a note whose clocks file never landed moves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lists/pending_sends.h"
#include "platform/testing/entorno_prueba.h"
#include "punches/punch_output.h"
#include "session/kept_for_clock.h"
#include "session/pending_moves.h"

namespace vw {
namespace {

using V = std::vector<std::string>;

TEST(MudanzaPendiente, the_note_reads_back_as_it_was_written_and_a_cut_one_reads_as_none) {
  const MudanzaAnotada m{"ABCD",
                         {{"00888", "IP^9600^127.0.0.1:3001", "IP^9600^127.0.0.2:3001", "Planta\tBaja", "", true},
                          {"00999", "1^9600^", "1^9600^", "", "Deposito", false}},
                         {{"par00888.000", "1234"}, {"EnvPend.dat", ""}}};
  const V lineas = LineasMudanza(m);
  EXPECT_EQ(LeerMudanza(lineas), m);
  EXPECT_EQ(LeerMudanza({"RELOJES\tABCD", "FIN"}), (MudanzaAnotada{"ABCD", {}, {}}));
  for (size_t corte = 0; corte < lineas.size(); ++corte)
    EXPECT_EQ(LeerMudanza(V(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(corte))), std::nullopt)
        << corte;
  V ajena = lineas;
  ajena.insert(ajena.end() - 1, "OTRA\tcosa");
  EXPECT_EQ(LeerMudanza(ajena), std::nullopt);
}

// Two clocks of 00888 swap lines, L1 and L2, and locations, A and B, in
// one Aplicar: a move made twice would give each the other's. Their
// backups (one an earlier version's, naming the line alone), their list
// marks and their lost punches.
struct Sitio {
  EntornoPrueba ep;
  const std::vector<CambioDeLinea> cambios{{"00888", "L1", "L2", "A", "B", true},
                                           {"00888", "L2", "L1", "B", "A", true}};
  const V archivos{"par00888.000", "par00888.001", "par00888.002", kArchivoEnviosPendientes,
                   std::string(kArchivoPerdidas)};

  Sitio() {
    ep.Escribir("par00888.000", "*00888\tL1\tA\r\n00F6AA\r\n");
    ep.Escribir("par00888.001", "*00888\tL2\tB\r\n00F6BB\r\n");
    ep.Escribir("par00888.002", "*00888\tL1\r\n00F6CC\r\n");
    ep.Escribir(kArchivoEnviosPendientes, "00888 TARJETAS L1\r\n00888 EVENTOS L2\r\n");
    ep.Escribir(kArchivoPerdidas, "*00888\tL1\r\nuno\r\n*00888\tL2\r\ndos\r\n");
    ep.Escribir("VornW.cfg", "antes\r\n");
  }
  V Contenidos() const {
    V v;
    for (const std::string& a : archivos) v.push_back(ep.Leer(a));
    return v;
  }
};

TEST(MudanzaPendiente, a_stop_anywhere_in_the_moves_leaves_each_file_moved_once) {
  // Carried out with no stop.
  Sitio solo;
  ASSERT_TRUE(MudarLoGuardado(solo.ep.entorno, solo.cambios).empty());
  const V mudados = solo.Contenidos();
  ASSERT_EQ(mudados[0], "*00888\tL2\tB\r\n00F6AA\r\n");
  ASSERT_EQ(mudados[1], "*00888\tL1\tA\r\n00F6BB\r\n");
  ASSERT_EQ(mudados[3], "00888 TARJETAS L2\r\n00888 EVENTOS L1\r\n");

  struct Caso {
    const char* que;
    bool relojesEscrito;
    V yaMudados;  // what the program moved before it stopped
  };
  const Caso casos[] = {
      {"stopped before the clocks file landed", false, {}},
      {"stopped right after the clocks file", true, {}},
      {"stopped after one backup", true, {"par00888.001"}},
      {"stopped after the backups", true, {"par00888.000", "par00888.001", "par00888.002"}},
      {"stopped before the note went", true, {"par00888.000", "par00888.001", "par00888.002",
                                              kArchivoEnviosPendientes, std::string(kArchivoPerdidas)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Sitio s;
    const V antes = s.Contenidos();
    ASSERT_TRUE(AnotarMudanza(s.ep.entorno, s.cambios, "despues\r\n"));
    if (c.relojesEscrito) s.ep.Escribir("VornW.cfg", "despues\r\n");
    MudarLoGuardado(s.ep.entorno, s.cambios, [&](const std::string& a) {
      return std::find(c.yaMudados.begin(), c.yaMudados.end(), a) != c.yaMudados.end();
    });
    // The next start, or the next Aplicar.
    EXPECT_TRUE(CumplirMudanzaPendiente(s.ep.entorno, s.ep.entorno.Archivo("VornW.cfg")).empty());
    EXPECT_EQ(s.Contenidos(), c.relojesEscrito ? mudados : antes);
    EXPECT_FALSE(s.ep.Existe("MudPend.dat"));
    // Once is all: a second carrying out finds no note.
    EXPECT_TRUE(CumplirMudanzaPendiente(s.ep.entorno, s.ep.entorno.Archivo("VornW.cfg")).empty());
    EXPECT_EQ(s.Contenidos(), c.relojesEscrito ? mudados : antes);
  }
}

// A note that cannot be read moves nothing, stays, and is named.
TEST(MudanzaPendiente, a_note_that_cannot_be_read_is_named_and_stays) {
  Sitio s;
  const V antes = s.Contenidos();
  ASSERT_TRUE(AnotarMudanza(s.ep.entorno, s.cambios, "antes\r\n"));
  const std::string nota = s.ep.Leer("MudPend.dat");
  s.ep.Escribir("MudPend.dat", nota.substr(0, nota.size() / 2));
  EXPECT_EQ(CumplirMudanzaPendiente(s.ep.entorno, s.ep.entorno.Archivo("VornW.cfg")), V{"MudPend.dat"});
  EXPECT_EQ(s.Contenidos(), antes);
  EXPECT_TRUE(s.ep.Existe("MudPend.dat"));
}

}  // namespace
}  // namespace vw
