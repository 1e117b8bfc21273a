// The clock dialogue against the simulator, on its in-memory line.
#include <gtest/gtest.h>

#include "config/clock_record.h"
#include "link/frame.h"
#include "platform/text_file.h"
#include "session/punch_download.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

std::vector<sim::Fichada> TresFichadas(const std::string& codigo = "20") {
  return {Fichada(101, 2024, 6, 14, 8, 0, codigo), Fichada(202, 2024, 6, 14, 12, 30, codigo),
          Fichada(303, 2024, 6, 15, 7, 45, codigo)};
}

TEST(ClockDialogue, kora_punches_reach_history_and_punch_file_before_the_erase) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", TresFichadas())});
  // At the moment the clock takes the erase, the punches must already be on disk.
  size_t historicoAlBorrar = 0, archivoAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) {
      historicoAlBorrar = p.Historico().size();
      archivoAlBorrar = p.Lineas("VORN.TXT").size();
    }
  });

  ResultadoEquipo r = p.Comunicar();

  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.modelo, "KORA");
  EXPECT_EQ(r.fichadasAnunciadas, 3);
  EXPECT_EQ(r.fichadasLeidas, 3);
  EXPECT_TRUE(r.fichadasAseguradas);
  EXPECT_TRUE(r.borrado);
  EXPECT_EQ(historicoAlBorrar, 3u);
  EXPECT_EQ(archivoAlBorrar, 3u);
  EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  const auto historico = p.Historico();
  ASSERT_EQ(historico.size(), 3u);
  EXPECT_EQ(historico[0], "00101 14/06/24 08:00   123 20");
  EXPECT_EQ(historico[2], "00303 15/06/24 07:45   123 20");
  EXPECT_FALSE(p.ep.Existe("RelojTmp.txt"));
  EXPECT_EQ(p.Lineas("ACU/MN240614.ACU").size(), 2u);
  EXPECT_EQ(p.Lineas("ACU/MN240615.ACU").size(), 1u);
  EXPECT_EQ(p.estado.RelojConectado, 0);
  // A clock without an events file has its events cleared, and the result
  // says so.
  EXPECT_TRUE(p.RecibioComando("00123", "E0Q"));
  ASSERT_FALSE(r.envios.empty());
  EXPECT_EQ(r.envios[0].clave, Nota::EventosBorrados);
}


std::vector<sim::Fichada> Fichadas(int n, const std::string& codigo = "20") {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(100 + i, 2024, 6, 14, 8 + i % 10, i % 60, codigo));
  return f;
}

// Each fault, injected where it bites, leaves every punch in the clock.
TEST(ClockDialogue, a_failed_record_read_erases_nothing) {
  struct Caso {
    const char* nombre;
    std::string cuando;  // the status or file text at which the fault starts
    std::function<void(sim::FallasReloj&)> falla;
    size_t historico;    // punches read before the failure
  };
  const std::vector<Caso> casos{
      {"corte del flujo", "", [](sim::FallasReloj& f) { f.cortarFlujoTras = 2; }, 2},
      {"silencio tras el pedido", "VORN.TXT", [](sim::FallasReloj& f) { f.silencio = -1; }, 0},
      {"NAK al pedido", "VORN.TXT", [](sim::FallasReloj& f) { f.nak = 1000; }, 0},
      // The first record comes with the acknowledgement of "0".
      {"BCC erroneo", "Leyendo registraciones", [](sim::FallasReloj& f) { f.bccErroneo = 1000; }, 1},
      {"respuestas cortas", "Leyendo registraciones", [](sim::FallasReloj& f) { f.respuestaCorta = 1000; }, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(4))});
    if (c.cuando.empty()) p.sim.CambiarFallas("00123", c.falla);
    bool hecho = false;
    p.vista.alTexto = [&](const std::string& t) {
      if (!hecho && !c.cuando.empty() && t == c.cuando) {
        hecho = true;
        p.sim.CambiarFallas("00123", c.falla);
      }
    };
    ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.motivo.empty());
    EXPECT_FALSE(r.borrado);
    EXPECT_FALSE(r.fichadasAseguradas);
    EXPECT_EQ(p.Datos("00123").fichadas.size(), 4u);
    EXPECT_EQ(p.Datos("00123").borrados, 0);
    EXPECT_EQ(p.Historico().size(), c.historico);
    EXPECT_FALSE(p.ep.Existe("VORN.TXT"));
    EXPECT_FALSE(p.ep.Existe("RelojTmp.txt"));
    EXPECT_EQ(p.estado.RelojConectado, 0);
  }
}

TEST(ClockDialogue, impossible_dates_are_kept_in_badregis_alone_before_the_erase) {
  SesionPrueba p;
  auto f = Fichadas(3);
  f.push_back(Fichada(999, 2024, 4, 31, 9, 0));
  p.Relojes({Reloj(Modelo::Kora, "00123", f)});
  size_t rechazadasAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) rechazadasAlBorrar = p.Lineas("BadRegis.txt").size();
  });
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.fichadasRechazadas, 1);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 3u);
  // Not in the history: a recovery from it would bring the line back.
  EXPECT_EQ(p.Historico().size(), 3u);
  EXPECT_EQ(rechazadasAlBorrar, 4u);  // two header lines, the punch, the blank
  EXPECT_EQ(p.Lineas("BadRegis.txt")[2], "00999 31/04/24 09:00   123 20");
  EXPECT_TRUE(r.borrado);
}

TEST(ClockDialogue, memory_fault_dumps_rehabilitates_and_erases_only_after_the_read) {
  SesionPrueba p;
  auto c = Reloj(Modelo::Kora, "00123", Fichadas(2));
  c.c.fallasIniciales.errorMemoria = true;
  p.Relojes({c});
  std::vector<std::string> restaurar;
  p.servicios.MostrarEquiposARestaurar = [&](const std::vector<std::string>& m) { restaurar = m; };
  size_t archivoAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) archivoAlBorrar = p.Lineas("VORN.TXT").size();
  });
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto dump = p.Lineas("00123001.DMP");
  ASSERT_EQ(dump.size(), 15u + 304u);
  EXPECT_EQ(dump[2], "Error de memoria");
  EXPECT_EQ(dump[15].substr(0, 4), "8000");
  ASSERT_EQ(p.fallasAgregadas.size(), 1u);
  EXPECT_NE(p.fallasAgregadas[0].find("00123001.DMP"), std::string::npos);
  EXPECT_TRUE(p.sesion.HuboFalla);
  const auto d = p.Datos("00123");
  EXPECT_EQ(d.rehabilitaciones, 1);
  EXPECT_EQ(d.parametrosPorDefecto, 1);  // no earlier backup: "Z"
  EXPECT_TRUE(p.ep.Existe("par00123.000"));
  // The complete read took the clock off the list again.
  EXPECT_FALSE(p.ep.Existe("VornWErr.dat"));
  EXPECT_TRUE(restaurar.empty());
  EXPECT_EQ(archivoAlBorrar, 2u);
  EXPECT_TRUE(d.fichadas.empty());
}

// A healthy session whose backup read of a range failed keeps no backup:
// the clock's last whole one stays its newest, and a later memory fault
// writes that range back whole rather than a line cut short.
TEST(ClockDialogue, a_backup_not_read_whole_is_not_the_one_written_back) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123", {})});
  const std::string bloque = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D";
  ASSERT_TRUE(p.sim.EscribirMemoria("00123", 0x9012, bloque));
  ASSERT_TRUE(p.Comunicar().ok);
  ASSERT_TRUE(p.ep.Existe("par00123.000"));

  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.rechaza = "99012"; });
  p.Comunicar();
  EXPECT_FALSE(p.ep.Existe("par00123.001"));

  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) {
    f.rechaza.clear();
    f.errorMemoria = true;
  });
  ASSERT_TRUE(p.Comunicar().ok);
  EXPECT_TRUE(p.RecibioComando("00123", "W9012" "0102030405060708090A0B0C0D"));
}

TEST(ClockDialogue, erase_without_download_in_the_same_dialogue_sends_nothing) {
  for (bool falla : {false, true}) {
    SesionPrueba p;
    auto c = Reloj(Modelo::Kora, "00123", Fichadas(2));
    c.c.fallasIniciales.errorMemoria = falla;
    p.Relojes({c});
    p.interruptores.HacerTodo = false;
    p.interruptores.SoloHacer = paso::Borrado;
    ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.borrado);
    EXPECT_FALSE(p.RecibioComando("00123", "2"));
    EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
    ASSERT_FALSE(r.pasosOmitidos.empty());
    EXPECT_EQ(r.pasosOmitidos.back().clave, Nota::BorradoSinLectura);
  }
}

TEST(ClockDialogue, download_only_leaves_the_clock_as_it_was) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(2))});
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = paso::Descarga;
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 2u);
  EXPECT_FALSE(p.RecibioComando("00123", "2"));
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
  EXPECT_TRUE(r.pasosOmitidos.empty());
}

TEST(ClockDialogue, operator_abort_during_the_read_is_a_failure_and_erases_nothing) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(6))});
  p.alBombear = [&] {
    if (p.Historico().empty() && p.vista.estados.size() > 0 &&
        p.vista.estados.back() == "Leyendo registraciones" && p.ContarComandos("00123", "0") > 0 &&
        p.estado.IdentOk)
      p.cancelar.Pedir();
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.abortado);
  EXPECT_TRUE(p.cancelar.Pedida()) << "the operator's cancel stays for the runner";
  EXPECT_FALSE(p.RecibioComando("00123", "2"));
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 6u);
  EXPECT_FALSE(p.ep.Existe("VORN.TXT"));
  EXPECT_EQ(p.ContarComandos("00123", "1"), 0);  // no time, no emergency writes
}

TEST(ClockDialogue, an_unacknowledged_erase_fails_the_clock_with_its_punches_safe) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(2))});
  p.vista.alTexto = [&](const std::string& t) {
    if (t.rfind("Borrado de", 0) == 0) p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.borrado);
  EXPECT_TRUE(r.fichadasAseguradas);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 2u);
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
}

TEST(ClockDialogue, punch_file_failure_keeps_the_lines_in_perdidas_then_requeues_them) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(2))});
  // Another clock's lost line stays where it is.
  const std::string ajena = "07777 13/06/24 08:00   456 20";
  p.ep.Escribir("Perdidas.txt", ajena + "\r\n");
  std::filesystem::create_directory(p.ep.entorno.Archivo("VORN.TXT"));
  ResultadoEquipo r = p.Comunicar();
  // The punches are safe, so the clock is erased and counts as
  // communicated; its result says where the punches are, and why.
  EXPECT_TRUE(r.ok) << r.motivo;
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_EQ(r.avisos[0].clave, Nota::FichadasEnPerdidas);
  EXPECT_NE(TextoNota(r.avisos[0], kIdiomaEspanol).find("Perdidas.txt"), std::string::npos);
  EXPECT_NE(TextoNota(r.avisos[0], kIdiomaEspanol).find("VORN.TXT"), std::string::npos);
  EXPECT_TRUE(r.enPerdidas);
  EXPECT_TRUE(r.borrado);
  auto perdidas = p.Lineas("Perdidas.txt");
  ASSERT_EQ(perdidas.size(), 3u);
  EXPECT_EQ(perdidas[0], ajena);
  EXPECT_FALSE(p.ep.Existe("ACU/MN240614.ACU"));

  // Next time the punch file works: the lost lines come first, then leave.
  std::filesystem::remove(p.ep.entorno.Archivo("VORN.TXT"));
  p.sim.AgregarFichada("00123", Fichada(555, 2024, 6, 15, 9, 0));
  r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto archivo = p.Lineas("VORN.TXT");
  ASSERT_EQ(archivo.size(), 3u);
  EXPECT_EQ(archivo[0].substr(0, 5), "00100");
  EXPECT_EQ(archivo[2].substr(0, 5), "00555");
  EXPECT_EQ(p.Lineas("Perdidas.txt"), std::vector<std::string>{ajena});
}

TEST(ClockDialogue, nothing_is_erased_when_neither_punch_file_nor_perdidas_can_be_written) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(2))});
  std::filesystem::create_directory(p.ep.entorno.Archivo("VORN.TXT"));
  std::filesystem::create_directory(p.ep.entorno.Archivo("Perdidas.txt"));
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.fichadasAseguradas);
  EXPECT_FALSE(p.RecibioComando("00123", "2"));
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
  EXPECT_EQ(p.Historico().size(), 2u);
}

TEST(ClockDialogue, settings_state_block_time_and_emergency_writes) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(1))}, "1027 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  p.Registro(1)[campo::PorcentajeCacheo] = "5";
  p.Registro(1)[campo::Tmef] = "10";
  p.ep.Escribir("00123EMG.TXT", "A0200101\r\nZZ;2\r\n");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_TRUE(p.RecibioComando("00123", "705"));
  EXPECT_TRUE(p.RecibioComando("00123", "T010"));
  EXPECT_TRUE(p.RecibioComando("00123", "WA0200101"));
  EXPECT_EQ(p.ContarComandos("00123", "WZZ"), 0);
  EXPECT_TRUE(p.sesion.OptConPc);
  EXPECT_EQ(p.vista.ponerEnHora, 1);
  const auto d = p.Datos("00123");
  ASSERT_EQ(d.puestasEnHora.size(), 1u);
  EXPECT_EQ(d.puestasEnHora[0].diaSemana, 6);  // 15 June 2024 is a Saturday
  EXPECT_EQ(r.miembros.EventosReloj.size(), 384u);
  EXPECT_EQ(r.miembros.FechaHoraComunicacion, "06/15/202410:00:00");
}

TEST(ClockDialogue, a_clock_that_does_not_answer_fails_without_any_step) {
  SesionPrueba p;
  auto c = Reloj(Modelo::Kora, "00123", Fichadas(1));
  c.c.fallasIniciales.silencio = -1;
  p.Relojes({c});
  p.ep.Escribir("00123EMG.TXT", "A0200101\r\n");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.conectado);
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 1u);
  EXPECT_EQ(p.ContarComandos("00123", "W"), 0);
}

// The settings keep the network's acknowledgement wait as the link makes
// it once a session talked to a network clock; a serial clock leaves the
// setting alone.
TEST(ClockDialogue, a_network_clock_leaves_its_acknowledgement_wait_in_the_settings) {
  for (const auto& [via, esperado] : {std::pair{Via::Memoria, 9}, std::pair{Via::Tcp, 3}}) {
    SCOPED_TRACE(testing::PrintToString(via));
    SesionPrueba p(via);
    p.ajustes.RTimerIP = 9;
    p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(1))});
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_EQ(p.ajustes.RTimerIP, esperado);
  }
}

TEST(ClockDialogue, vorn_ring_read_from_memory_then_erased) {
  SesionPrueba p;
  p.ajustes.OptiIPMem = true;
  p.Relojes({Reloj(Modelo::Vorn, "00123", Fichadas(7))});
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.ContarComandos("00123", "0"), 0);
  EXPECT_EQ(r.fichadasLeidas, 7);
  EXPECT_EQ(p.Historico().size(), 7u);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 7u);
  EXPECT_EQ(p.Historico()[0], "00100 14/06/24 08:00 00123 20");
  EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  EXPECT_TRUE(p.ep.Existe("Memoriax.txt"));
}

TEST(ClockDialogue, vorn_ring_with_unreadable_blocks_erases_nothing) {
  SesionPrueba p;
  p.ajustes.OptiIPMem = true;
  p.Relojes({Reloj(Modelo::Vorn, "00123", Fichadas(7))});
  p.vista.alTexto = [&](const std::string& t) {
    if (t == "Leyendo memoria") p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 100000; });
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(p.RecibioComando("00123", "2"));
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 7u);
  EXPECT_TRUE(p.Historico().empty());
}

TEST(ClockDialogue, vorn_split_cards_are_joined) {
  SesionPrueba p;
  auto c = Reloj(Modelo::Vorn, "00123", {Fichada(12345678, 2024, 6, 14, 8, 0)});
  c.c.identificacion = "A9";
  p.Relojes({c});
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Historico().size(), 2u);
  EXPECT_EQ(p.Lineas("ACU/MN240614.ACU"), std::vector<std::string>{"0012345678 14/06/24 08:00   123 20"});
  EXPECT_TRUE(p.Datos("00123").fichadas.empty());
}

TEST(ClockDialogue, nw_ring_read_and_erased_by_its_control_block) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwc1, "00123", Fichadas(5, "E1"))}, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.modelo, "NWC1");
  EXPECT_EQ(r.fichadasLeidas, 5);
  EXPECT_EQ(p.Historico()[0], "00000100 14/06/24 08:00   123 E1");
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 5u);
  EXPECT_TRUE(r.borrado);
  const auto d = p.Datos("00123");
  EXPECT_TRUE(d.fichadas.empty());
  EXPECT_EQ(d.fichadasPerdidas, 0u);
  EXPECT_EQ(p.ContarComandos("00123", "2"), 0);
  EXPECT_EQ(p.ContarComandos("00123", "W1E00"), 1);
}

TEST(ClockDialogue, nw_ring_block_failure_erases_nothing) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwl1, "00123", Fichadas(30, "E1"))});
  // The clock falls silent after five blocks of its ring were read.
  int lecturas = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 98") != std::string::npos) ++lecturas;
  });
  p.alBombear = [&] {
    if (lecturas == 5) p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.borrado);
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 30u);
}

TEST(ClockDialogue, nw_memory_faults_are_dumped_with_their_reason_and_the_punches_read) {
  // A message fault is repaired; a kind with no name of its own gets no
  // repair, but its dump still says why it was taken.
  struct Caso {
    const char* tipo;
    const char* motivo;
    bool reparado;
  };
  for (const Caso& k : {Caso{"02", "Error en mensajes", true}, Caso{"04", "Error de memoria 04", false}}) {
    SCOPED_TRACE(k.tipo);
    SesionPrueba p;
    auto c = Reloj(Modelo::Nwm1, "00123", Fichadas(3, "S1"));
    c.c.fallasIniciales.errorMemoria = true;
    c.c.fallasIniciales.tipoErrorNw = k.tipo;
    p.Relojes({c});
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(p.RecibioComando("00123", "W1C38204552524F522020"), k.reparado);
    const auto dump = p.Lineas("00123001.DMP");
    ASSERT_EQ(dump.size(), 15u + 255u + 304u);
    EXPECT_EQ(dump[2], k.motivo);
    EXPECT_FALSE(p.ep.Existe("VornWErr.dat"));
    EXPECT_EQ(p.Lineas("VORN.TXT").size(), 3u);
    EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  }
}

TEST(ClockDialogue, nw_pointer_fault_dumps_the_whole_ring_before_the_pointers_are_reset) {
  SesionPrueba p;
  auto c = Reloj(Modelo::Nwc1, "00123", Fichadas(3, "E1"));
  c.c.fallasIniciales.errorMemoria = true;
  c.c.fallasIniciales.tipoErrorNw = "01";
  p.Relojes({c});
  size_t dumpAlReponer = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- W1E000081000000") != std::string::npos) dumpAlReponer = p.Lineas("00123001.DMP").size();
  });
  ResultadoEquipo r = p.Comunicar();
  EXPECT_EQ(dumpAlReponer, 15u + 255u + 2048u);
  EXPECT_TRUE(p.RecibioComando("00123", "W1E0AFFFFFFFFFFAA"));
  // The clock was identified again and found sound.
  EXPECT_EQ(p.ContarComandos("00123", "A"), 3);
  EXPECT_TRUE(r.ok) << r.motivo;
}

TEST(ClockDialogue, px_and_r57_are_read_record_by_record) {
  for (Modelo m : {Modelo::Px, Modelo::R57}) {
    SesionPrueba p;
    p.Relojes({Reloj(m, "00123", Fichadas(3))});
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(p.Lineas("VORN.TXT").size(), 3u);
    EXPECT_EQ(p.Historico()[0], "0000000100 14/06/24 08:00   123 20");
    EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  }
}

// Also a VORN clock with "Bajada de fichadas por lectura de memoria" on:
// behind its module its ring is read in the module's image, which brings
// the ring's pointers (the module gives no parameter block).
TEST(ClockDialogue, clock_behind_a_module_is_read_from_its_memory_image) {
  for (const auto& [modelo, memoria] : {std::pair{Modelo::Kora, false}, std::pair{Modelo::Vorn, true}}) {
    SCOPED_TRACE(memoria ? "VORN, lectura de memoria" : "KORA");
    SesionPrueba p;
    p.ajustes.OptiIPMem = memoria;
    auto c = Reloj(modelo, "00123", Fichadas(4));
    c.c.detrasDeModulo = true;
    p.Relojes({c});
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(r.fichadasLeidas, 4);
    EXPECT_EQ(p.Lineas("VORN.TXT").size(), 4u);
    EXPECT_TRUE(p.Historico().empty());  // no history line for a clock behind a module
    EXPECT_EQ(p.ep.Leer("MemoFich.dat").size(), 32768u);
    EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  }
}

TEST(ClockDialogue, a_module_image_with_a_rejected_record_files_it_whole_and_erases) {
  SesionPrueba p;
  auto f = Fichadas(3);
  f.push_back(Fichada(999, 2024, 4, 31, 9, 0));
  auto c = Reloj(Modelo::Kora, "00123", f);
  c.c.detrasDeModulo = true;
  p.Relojes({c});
  std::vector<std::string> badRegisAlBorrar;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) badRegisAlBorrar = p.Lineas("BadRegis.txt");
  });
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 3u);
  EXPECT_EQ(r.fichadasRechazadas, 1);
  // The record is on disk, whole, before the module is told to erase.
  ASSERT_EQ(badRegisAlBorrar.size(), 4u);
  EXPECT_EQ(badRegisAlBorrar[0], "-- Serie: 00123");
  EXPECT_EQ(badRegisAlBorrar[2].rfind("Memoria del m\xF3" "dulo &H", 0), 0u) << badRegisAlBorrar[2];
  EXPECT_NE(badRegisAlBorrar[2].find("fecha imposible"), std::string::npos);
  EXPECT_TRUE(r.borrado);
  EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_EQ(r.avisos[0].clave, Nota::RegistrosModuloRechazados);
}


// A fingerprint terminal answering only its identification and status.
TEST(ClockDialogue, fingerprint_terminal_fails_with_a_clear_message) {
  SesionPrueba p;
  auto fabrica = std::make_unique<FabricaLineasMemoria>(&p.ep.tiempo);
  std::vector<std::string> comandos;
  fabrica->alCrear = [&](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
    l.alEscribir = [&](LineaMemoria& linea, std::string_view b) {
      if (b.size() < 10 || b[0] != '\x02') return;
      const std::string comando(b.substr(7, b.size() - 9));
      comandos.push_back(comando);
      std::string r(1, '\x06');
      if (comando == "A") r += ArmarTramaRespuesta("MH0615100000123");
      if (comando == "B") r += ArmarTramaRespuesta("000614080000003");
      linea.Entregar(r);
    };
  };
  p.UsarFabrica(std::move(fabrica));
  ConfiguracionReloj reg = ConfiguracionNueva();
  reg[campo::NumeroSerie] = "00123";
  p.config.ConfiguracionArchivo[1] = reg;
  p.config.CantConfig = 1;
  p.ep.Escribir("00123EMG.TXT", "A0200101\r\n");

  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.modelo, "MH");
  EXPECT_NE(TextoNota(r.motivo, kIdiomaEspanol).find("MH"), std::string::npos);
  for (const auto& c : comandos) EXPECT_TRUE(c == "A" || c == "B") << c;
}


// A serial port or a speed in the clocks file that is no number is refused
// by the machine's line before any port is touched; the failure names both
// as the file writes them, not as the 0 they read as.
TEST(ClockDialogue, a_port_or_speed_that_is_no_number_is_named_as_written_in_the_failure) {
  struct Caso {
    const char* puerto;
    const char* velocidad;
    const char* dicho;
  };
  for (const Caso& c :
       {Caso{"1e10", "9600", "el puerto 1e10 no se pudo usar: Puerto serie inv\xE1lido: 1e10"},
        Caso{"COM1", "9600", "el puerto COM1 no se pudo usar: Puerto serie inv\xE1lido: COM1"},
        Caso{"4", "1e10", "el puerto 4 no se pudo usar: Velocidad no admitida: 1e10"}}) {
    SCOPED_TRACE(c.dicho);
    SesionPrueba p;
    p.UsarFabrica(std::make_unique<FabricaLineasSistema>());
    ConfiguracionReloj reg = ConfiguracionNueva();
    reg[campo::NumeroSerie] = "00123";
    reg[campo::Puerto] = c.puerto;
    reg[campo::Velocidad] = c.velocidad;
    p.config.ConfiguracionArchivo[1] = reg;
    p.config.CantConfig = 1;
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    const std::string dicho = TextoNota(r.motivo, kIdiomaEspanol);
    EXPECT_NE(dicho.find(c.dicho), std::string::npos) << dicho;
  }
}

TEST(ClockDialogue, canteen_price_goes_to_the_capture_but_not_the_history) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123", {Fichada(7, 2024, 6, 14, 12, 30)})},
            "8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  p.ep.Escribir("Comedor.dat", "20  12:00  14:00  Almuerzo $5.50\\$7\r\n");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Historico(), std::vector<std::string>{"00007 14/06/24 12:30   123 20"});
  EXPECT_EQ(p.Lineas("ACU/MC240614.ACU"), std::vector<std::string>{"0000000007 14/06/24 12:30   123 20 $5.50"});
}

TEST(ClockDialogue, punches_out_of_sequence_are_logged_and_dumped) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123",
                   {Fichada(1, 2024, 6, 14, 12, 0), Fichada(2, 2024, 6, 14, 11, 59), Fichada(3, 2024, 6, 14, 12, 5),
                    Fichada(4, 2024, 6, 14, 11, 0)})});
  // Every line is in the file when the erase is sent.
  std::vector<std::string> alBorrar;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) alBorrar = p.Lineas("Errores.dat");
  });
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const std::vector<std::string> errores{"0002 : 200614115900002", "0004 : 200614110000004"};
  EXPECT_EQ(p.Lineas("Errores.dat"), errores);
  EXPECT_EQ(alBorrar, errores);
  EXPECT_TRUE(r.avisos.empty());
  const auto dump = p.Lineas("00123001.DMP");
  ASSERT_GT(dump.size(), 15u);
  EXPECT_EQ(dump[2], "Fichadas fuera de secuencia");
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 4u);
  EXPECT_TRUE(r.borrado);
}


TEST(ClockDialogue, separation_file_is_split_after_the_write_and_its_wait_is_bounded) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", {Fichada(7, 2024, 6, 14, 12, 30)})});
  p.Registro(1)[campo::ArchivoRegistraciones] = "SEP00123.TXT";
  // A punch file left from an earlier capture is deleted before this one is
  // written (its lines are in the history), and the report says so.
  p.ep.Escribir("SEP00123.TXT", "anterior\r\n");
  std::string separado;
  p.servicios.Separar = [&](const std::string& archivo, const std::string&, const std::string&) {
    separado = archivo;
    return EsperarSeparacion(p.ep.tiempo, p.ep.bomba, [] { return false; }, 5);
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(separado, "SEP00123.TXT");
  ASSERT_EQ(p.Lineas("SEP00123.TXT").size(), 1u);
  EXPECT_NE(p.Lineas("SEP00123.TXT")[0], "anterior");
  ASSERT_EQ(r.avisos.size(), 2u);
  EXPECT_EQ(r.avisos[0].clave, Nota::SeparacionAnteriorBorrada);
  EXPECT_NE(TextoNota(r.avisos[1], kIdiomaEspanol).find("no termin"), std::string::npos);
  EXPECT_TRUE(r.borrado);
}


// Punches that run over the end of the ring are read in ring order.
TEST(ClockDialogue, rings_wrapped_over_their_end_are_read_whole) {
  struct Caso {
    Modelo modelo;
    uint32_t transmision;
    std::string codigo;
  };
  for (const Caso& c : {Caso{Modelo::Nwc1, 0xFFF4, "E1"}, Caso{Modelo::Vorn, 0xFFE0, "20"}}) {
    SesionPrueba p;
    p.ajustes.OptiIPMem = true;
    auto reloj = Reloj(c.modelo, "00123", Fichadas(9, c.codigo));
    reloj.c.punteroTransmision = c.transmision;
    p.Relojes({reloj}, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc");
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    const auto historico = p.Historico();
    ASSERT_EQ(historico.size(), 9u);
    EXPECT_NE(historico[0].find("14/06/24 08:00"), std::string::npos) << historico[0];
    EXPECT_NE(historico[8].find("14/06/24 16:08"), std::string::npos) << historico[8];
    EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  }
}


TEST(ClockDialogue, module_image_with_an_unacknowledged_block_erases_nothing) {
  SesionPrueba p;
  auto c = Reloj(sim::Modelo::Kora, "00123", Fichadas(4));
  c.c.detrasDeModulo = true;
  p.Relojes({c});
  p.vista.alTexto = [&](const std::string& t) {
    if (t == "Leyendo registraciones")
      p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 100000; });
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.borrado);
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 4u);
  EXPECT_FALSE(p.ep.Existe("VORN.TXT"));
}

// The NW ring and the memory image behind a module are read in 16-byte
// blocks. A block that cannot be read fails the read and names the block;
// the operator's abort between blocks abandons it. The clock keeps every
// punch either way.
TEST(ClockDialogue, a_block_read_cut_short_names_the_block_or_the_abort_and_erases_nothing) {
  struct Caso {
    const char* nombre;
    RelojDePrueba reloj;
    bool abortar;  // the operator's abort; otherwise the clock falls silent
    Nota motivo;
  };
  RelojDePrueba anillo = Reloj(Modelo::Nwl1, "00123", Fichadas(30, "E1"));
  RelojDePrueba modulo = Reloj(Modelo::Kora, "00123", Fichadas(4));
  modulo.c.detrasDeModulo = true;
  const std::vector<Caso> casos{
      {"anillo NW, bloque ilegible", anillo, false, Nota::BloqueAnilloIlegible},
      {"anillo NW, lectura abandonada", anillo, true, Nota::AbandonadoEnLectura},
      {"imagen del modulo, bloque ilegible", modulo, false, Nota::BloqueModuloIlegible},
      {"imagen del modulo, lectura abandonada", modulo, true, Nota::AbandonadoEnLectura},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.Relojes({c.reloj});
    bool leyendo = false;
    int lecturas = 0;
    std::string pedido;  // the address of the last block asked for
    p.vista.alTexto = [&](const std::string& t) {
      if (t == "Leyendo registraciones") leyendo = true;
    };
    p.sim.FijarBitacora([&](const std::string& t) {
      const size_t i = t.find(" <- 9");
      if (!leyendo || i == std::string::npos) return;
      ++lecturas;
      pedido = t.substr(i + 5, 4);
    });
    p.alBombear = [&] {
      if (lecturas < 3) return;
      if (c.abortar)
        p.cancelar.Pedir();
      else
        p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
    };
    ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.abortado, c.abortar);
    EXPECT_EQ(r.motivo.clave, c.motivo);
    if (!c.abortar) {
      EXPECT_EQ(r.motivo.dato, pedido) << "the block that could not be read";
    }
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(p.Datos("00123").fichadas.size(), c.reloj.fichadas.size());
  }
}

// A percentage or a minimum time the clock cannot take as written goes
// nowhere (1234 minutes would reach it as 234, 9e99 % as 100 or as nothing):
// the report and the failures log say why, and the steps after go on.
TEST(ClockDialogue, settings_a_clock_cannot_take_as_written_are_not_sent_and_are_said) {
  struct Caso {
    Modelo modelo;
    std::string cacheo, tmef;
    std::vector<std::string> enviados;
    std::vector<std::pair<Nota, std::string>> avisos;
  };
  const Caso casos[] = {
      {Modelo::Kora, "5", "240", {"705", "T240"}, {}},
      {Modelo::Kora, "", " ", {"700", "T000"}, {}},  // empty boxes are 0, as the editor takes them
      {Modelo::Vorn, "100", "1", {"W900064", "T001"}, {}},
      {Modelo::Kora, "9e99", "1234", {}, {{Nota::CacheoFueraDeRango, "9e99"}, {Nota::TmefFueraDeRango, "1234"}}},
      {Modelo::Kora, "-5", "1e10", {}, {{Nota::CacheoFueraDeRango, "-5"}, {Nota::TmefFueraDeRango, "1e10"}}},
      {Modelo::Kora, "101", "2.5", {}, {{Nota::CacheoFueraDeRango, "101"}, {Nota::TmefFueraDeRango, "2.5"}}},
      {Modelo::Vrn8, "100", "5", {"T005"}, {{Nota::CacheoSinComando, "VRN8"}}},
      {Modelo::Nwc1, "100", "240", {"W1E13FF", "W1E14F0"}, {}},
      {Modelo::Nwc1, "1e300", "300", {}, {{Nota::CacheoFueraDeRango, "1e300"}, {Nota::TmefFueraDeRango, "300"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cacheo + " / " + c.tmef);
    SesionPrueba p;
    p.Relojes({Reloj(c.modelo, "00123", Fichadas(1, "E1"))}, "1027 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    p.Registro(1)[campo::PorcentajeCacheo] = c.cacheo;
    p.Registro(1)[campo::Tmef] = c.tmef;
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_TRUE(r.fichadasAseguradas);
    std::vector<std::string> enviados;
    for (const auto& comando : p.Datos("00123").comandos)
      for (const char* ajuste : {"7", "WA000", "W9000", "W1E13", "T", "W1E14"})
        if (comando.texto.rfind(ajuste, 0) == 0) enviados.push_back(comando.texto);
    EXPECT_EQ(enviados, c.enviados);
    std::vector<std::pair<Nota, std::string>> avisos;
    for (const NotaSesion& n : r.avisos) avisos.emplace_back(n.clave, n.dato);
    EXPECT_EQ(avisos, c.avisos);
    // Each refusal reaches the failures log; the steps after it still ran.
    EXPECT_EQ(FallasDelReporte(p, r, "00123").size(), c.avisos.size());
    EXPECT_EQ(p.Datos("00123").puestasEnHora.size(), 1u);
  }
}

// Options no clock can have would leave the punch file without a line
// while the daily files keep every punch: the clock is not read at all,
// keeps its punches, and the reason says what to correct. A field that
// begins with its blank has none.
TEST(ClockDialogue, a_clock_whose_options_cannot_be_read_is_not_touched) {
  for (const std::string opciones : {"1e300", "-1", "99999999999999999999", "524288", "3.5", "X", ""}) {
    SCOPED_TRACE(opciones);
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123", Fichadas(2))}, opciones + " 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.conectado);
    EXPECT_EQ(r.motivo.clave, Nota::OpcionesIlegibles);
    EXPECT_EQ(r.motivo.dato, opciones);
    EXPECT_NE(TextoNota(r.motivo, kIdiomaEspanol).find("de 0 a 524287"), std::string::npos);
    EXPECT_TRUE(p.Datos("00123").comandos.empty());
    EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
    EXPECT_TRUE(p.Historico().empty());
    EXPECT_TRUE(p.Lineas("VORN.TXT").empty());
  }
}

TEST(ClockDialogue, nw_settings_are_memory_writes_with_the_block_checksum_corrected) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwc1, "00123", Fichadas(1, "E1"))}, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc");
  p.Registro(1)[campo::PorcentajeCacheo] = "100";
  p.Registro(1)[campo::Tmef] = "5";
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_TRUE(p.RecibioComando("00123", "W1E13FF"));
  EXPECT_TRUE(p.RecibioComando("00123", "W1E1405"));
  EXPECT_EQ(p.ContarComandos("00123", "W1E1F"), 2);
  // The block the clock now holds checks out.
  const auto bloque = p.sim.Memoria("00123", 0x1E10, 16);
  ASSERT_TRUE(bloque);
  unsigned char suma = 0x55;
  for (int i = 0; i < 15; ++i) suma ^= static_cast<unsigned char>((*bloque)[i]);
  EXPECT_EQ(static_cast<unsigned char>((*bloque)[15]), suma);
  EXPECT_EQ(static_cast<unsigned char>((*bloque)[3]), 0xFF);
}

TEST(ClockDialogue, a_learned_serial_takes_the_old_ones_place_in_every_list_naming_the_clock) {
  // The clocks file names the clock "_____" until it answers: the presence
  // clocks were chosen meanwhile, and the canteen clocks come from the
  // clocks file.
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", TresFichadas())});
  for (ConfiguracionReloj* r : {&p.config.ConfiguracionArchivo[1]}) {
    (*r)[campo::NumeroSerie] = "_____";
    (*r)[campo::FormatoRegistro] = "8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc";  // a canteen clock
  }
  p.ajustes.RelojesPresentismo.Fijar(1, "00007");
  p.ajustes.RelojesPresentismo.Fijar(2, "_____");
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.serie, "00123");
  EXPECT_EQ(p.ajustes.RelojesPresentismo[1], "00007");
  EXPECT_EQ(p.ajustes.RelojesPresentismo[2], "00123");
  EXPECT_EQ(p.config.ConfiguracionArchivo[1][campo::NumeroSerie], "00123");
  EXPECT_NE(p.ep.Leer("VornW.cfg").find("00123^"), std::string::npos);
}

}  // namespace
}  // namespace vw
