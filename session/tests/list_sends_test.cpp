// The list sends of the clock dialogue against the simulator: what each
// clock received, command by command.
#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <ctime>

#include "config/configured_clock.h"
#include "platform/testing/file_size_limit.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "session/access_schedules_send.h"
#include "session/canteen_menus_send.h"
#include "session/card_list_send.h"
#include "session/events_send.h"
#include "lists/events_send.h"
#include "lists/list_line.h"
#include "session/list_send_support.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

// The commands the clock received from the first `desde` on ("" from the
// start), in order.
std::vector<std::string> Recibidos(SesionPrueba& p, const std::string& serie, const std::string& desde,
                                   size_t cuantos = 1000) {
  std::vector<std::string> r;
  bool dentro = desde.empty();
  for (const auto& c : p.Datos(serie).comandos) {
    if (!dentro && c.texto == desde) dentro = true;
    if (dentro && r.size() < cuantos) r.push_back(c.texto);
  }
  return r;
}

// The clock refuses every frame after it took `comando`.
void NakTras(SesionPrueba& p, const std::string& comando) {
  p.alBombear = [&p, comando, hecho = false]() mutable {
    if (hecho || !p.RecibioComando("00123", comando)) return;
    hecho = true;
    p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 100; });
  };
}

std::vector<std::string> Fallas(SesionPrueba& p, const ResultadoEquipo& r, std::vector<std::string>* reporte = nullptr) {
  return FallasDelReporte(p, r, "00123", reporte);
}

// The failures-log entry of a clock's warning, at the fixture's moment.
std::string Falla(const std::string& texto) { return "15/06/2024 10:00 : 00123: Planta - " + texto; }

// Only the step under test: SoloHacer with its bit.
void Solo(SesionPrueba& p, int64_t bit) {
  p.interruptores.HacerTodo = false;
  p.interruptores.SoloHacer = bit;
}

// Where the session keeps clock 00123's pending marks: its serial and line.
MarcaEnvio Marca(SesionPrueba& p) {
  return MarcaDeReloj(p.ep.entorno, p.config, RelojSinBorrarDe(p.config, 1, "00123"), false);
}

void Registro(SesionPrueba& p, int campo, const std::string& valor) {
  p.config.ConfiguracionArchivo[1][campo] = valor;
}

TEST(CardListSend, each_layout_reaches_the_clock_with_its_commands) {
  struct Caso {
    const char* nombre;
    Modelo modelo;
    std::string archivo;
    std::string contenido;
    std::vector<std::string> comandos;
  };
  const std::vector<Caso> casos{
      {"single table, suspended, 5 digits", Modelo::Kora, "lista.sus", "000000000123\r\n000000004567\r\n",
       {"3", "400123", "404567"}},
      {"four tables, enabled, KORAXL", Modelo::KoraXl, "multi.hab", "T0\r\n1\r\nT2\r\n2\r\n",
       {"6", "X+T000001", "X+T20000000002"}},
      {"four tables, enabled, R57", Modelo::R57, "multi.HAB", "T0\r\n1\r\nT2\r\n2\r\n",
       {"X3T0", "X+T00000000001", "X+T00000000002", "WFFF027FF"}},
      {"single table, enabled, PX", Modelo::Px, "px.hab", "000000000123\r\n", {"X3", "50000000123", "WFFF027FF"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    p.Relojes({Reloj(c.modelo, "00123")});
    p.ep.Escribir(c.archivo, c.contenido);
    Registro(p, campo::ArchivoExcepcionesCfg, " " + c.archivo + " ");
    Solo(p, paso::Tarjetas);
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(Recibidos(p, "00123", c.comandos[0], c.comandos.size()), c.comandos);
    ASSERT_FALSE(r.envios.empty());
    EXPECT_EQ(r.envios[0].clave, Nota::TarjetasEnviadas);
  }
}

// A VORN clock that sends each punch in two records ("A7" to "AF") reads
// its punch records with half the digits; its cards still have all of
// them, as the connection's rule counts them.
TEST(CardListSend, a_vorn_clock_that_splits_its_punches_gets_whole_cards_and_assignments) {
  SesionPrueba p;
  RelojDePrueba reloj = Reloj(Modelo::Vorn, "00123");
  reloj.c.identificacion = "A9";
  p.Relojes({reloj});
  p.ep.Escribir("lista.sus", "25\r\n123456789012\r\n");
  p.ep.Escribir("Mensajes.txt", " 45678901215/06/202415/06/2024 3\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  Solo(p, paso::Tarjetas);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  // The clock is asked who it is again just before its list.
  const auto c = Recibidos(p, "00123", "");
  const auto borrar = std::find(c.begin(), c.end(), "3");
  ASSERT_NE(borrar, c.end());
  ASSERT_GE(borrar - c.begin(), 2);
  EXPECT_EQ(*(borrar - 2), "A");
  EXPECT_EQ(*(borrar - 1), "B");
  EXPECT_EQ(std::vector<std::string>(borrar, std::min(borrar + 3, c.end())),
            (std::vector<std::string>{"3", "4000000025", "4456789012"}));
  EXPECT_EQ(p.Datos("00123").tarjetas["SUS"], (std::vector<std::string>{"000000025", "456789012"}));
  EXPECT_EQ(p.Datos("00123").asignacionesMensaje, (std::vector<std::string>{"45678901203"}));
}

TEST(CardListSend, the_simulator_keeps_the_cards_it_was_sent) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")});
  p.ep.Escribir("lista.sus", "000000000123\r\n000000004567\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  Solo(p, paso::Tarjetas);
  ASSERT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(p.Datos("00123").tarjetas["SUS"], (std::vector<std::string>{"00123", "04567"}));
}

TEST(CardListSend, an_nw_clock_takes_as_many_cards_as_it_holds_into_its_memory) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwl1, "00123")});
  std::string contenido = "255\r\n";
  for (int i = 2; i <= 60; ++i) contenido += std::to_string(i) + "\r\n";
  p.ep.Escribir("nw.hab", contenido);
  Registro(p, campo::ArchivoExcepcionesCfg, "nw.hab");
  Solo(p, paso::Tarjetas);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto c = Recibidos(p, "00123", "W0000000000FF");
  ASSERT_GE(c.size(), 51u);
  EXPECT_EQ(c[49].substr(0, 5), "W00C4");
  EXPECT_EQ(c[50], "W00C8FFFFFFFF");
  EXPECT_EQ(p.Datos("00123").tarjetas["HAB"].size(), 50u);
  ASSERT_FALSE(r.avisos.empty());
  EXPECT_EQ(r.avisos[0].clave, Nota::ListaRecortada);
}

// Without its end an NW clock's card list, or its bell table, would run on
// into an older, longer one's: the list did not go whole, the clock fails,
// and the mark stays for the next session to send it whole.
TEST(CardListSend, an_nw_list_or_bell_table_whose_end_is_refused_fails_the_clock) {
  const struct {
    const char* archivo;
    const char* contenido;
    int campo;
    int64_t paso;
    const char* ultimoTomado;
    const char* fin;
    Nota falla;
    Nota enviado;
    EnvioLista lista;
  } casos[] = {
      {"nw.hab", "1\r\n2\r\n", campo::ArchivoExcepcionesCfg, paso::Tarjetas, "W000400000002", "W0008FFFFFFFF",
       Nota::TarjetasRechazadas, Nota::TarjetasEnviadas, EnvioLista::Tarjetas},
      {"E.EVN", "1A080010\r\n2A090010\r\n", campo::ArchivoEventos, paso::Eventos, "W1A0541141C0202",
       "W1A0AFFFFFFFFFF", Nota::EventosRechazados, Nota::EventosEnviados, EnvioLista::Eventos},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Nwl1, "00123")});
    p.ep.Escribir(c.archivo, c.contenido);
    Registro(p, c.campo, c.archivo);
    Solo(p, c.paso);
    NakTras(p, c.ultimoTomado);
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.motivo.clave, c.falla);
    EXPECT_EQ(r.motivo.comando, c.fin);
    for (const NotaSesion& n : r.envios) EXPECT_NE(n.clave, c.enviado);
    EXPECT_TRUE(EnvioPendiente(Marca(p), c.lista));
  }
}

TEST(CardListSend, nothing_goes_for_an_empty_file_a_suspended_list_to_nw_or_an_unchanged_list) {
  {
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123")});
    p.ep.Escribir("vacia.sus", "");
    Registro(p, campo::ArchivoExcepcionesCfg, "vacia.sus");
    Solo(p, paso::Tarjetas);
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_FALSE(p.ep.Existe("vacia.sus"));
    EXPECT_EQ(p.ContarComandos("00123", "3"), 0);
  }
  {
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Nwc1, "00123")});
    p.ep.Escribir("lista.sus", "000000000123\r\n");
    Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
    Solo(p, paso::Tarjetas);
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_TRUE(p.ep.Existe("lista.sus"));
    EXPECT_EQ(p.ContarComandos("00123", "W0000"), 0);
  }
  {
    // Option bit 8 and a file older than the last erase: not sent; the
    // messages of a VORN clock still go.
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Vorn, "00123")}, "16640 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    p.ep.Escribir("todos.hab", "000000000123\r\n");
    Envejecer(p, "todos.hab");
    Registro(p, campo::ArchivoExcepcionesCfg, "todos.hab");
    Solo(p, paso::Tarjetas);
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(p.ContarComandos("00123", "6"), 0);
    EXPECT_NE(std::find(p.vista.archivos.begin(), p.vista.archivos.end(), "todos.hab ya transferido"),
              p.vista.archivos.end());
    ASSERT_FALSE(r.pasosOmitidos.empty());
    EXPECT_EQ(r.pasosOmitidos[0].clave, Nota::ListaSinCambios);
    // FechaMensajes has no value: earlier than any erase, and bit 14 is set.
    EXPECT_EQ(p.ContarComandos("00123", "LM"), 0);
  }
}

TEST(CardListSend, a_list_cut_off_midway_is_sent_whole_at_the_next_session_whatever_its_date) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")}, "259 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  p.ep.Escribir("lista.sus", "000000000001\r\n000000000002\r\n000000000003\r\n");
  Envejecer(p, "lista.sus");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  Solo(p, paso::Tarjetas);
  // Not changed since the last erase: nothing goes.
  EXPECT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(p.ContarComandos("00123", "3"), 0);

  // Changed: the clock refuses its second card.
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  const time_t ahora = std::mktime(&t);
  utimbuf u{ahora, ahora};
  ASSERT_EQ(::utime(p.ep.entorno.Archivo("lista.sus").c_str(), &u), 0);
  NakTras(p, "400001");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.motivo.clave, Nota::TarjetasRechazadas);
  EXPECT_EQ(r.motivo.enlace, MotivoFallo::SinAcuse);
  EXPECT_TRUE(EnvioPendiente(Marca(p), EnvioLista::Tarjetas));

  // The next session: the file is older than the clock's last erase, yet the
  // whole list goes again, and the mark goes once it is whole.
  p.alBombear = {};
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 0; });
  p.sim.ConReloj("00123", [](sim::RelojSimulado& c) { c.Atender("2"); });
  Envejecer(p, "lista.sus");
  r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").tarjetas["SUS"], (std::vector<std::string>{"00001", "00002", "00003"}));
  EXPECT_FALSE(EnvioPendiente(Marca(p), EnvioLista::Tarjetas));
}

// The simulated clock 00123 behind an Ethernet module, its events sent only
// when changed, and in the clocks file beside it 00124 behind another
// module and 00125 reached directly.
void RelojesDetrasDeModulos(SesionPrueba& p) {
  RelojDePrueba m1 = Reloj(Modelo::Vorn, "00123");
  m1.c.detrasDeModulo = true;
  p.Relojes({m1}, "515 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  ConfiguracionReloj m2 = p.Registro(1);
  m2[campo::NumeroSerie] = "00124";
  ConfiguracionReloj directo = m2;
  directo[campo::NumeroSerie] = "00125";
  directo[campo::Ubicacion] = "Planta";
  p.config.ConfiguracionArchivo[2] = m2;
  p.config.ConfiguracionArchivo[3] = directo;
  p.config.CantConfig = 3;
}

// Behind an Ethernet module every clock answers at the modules' common
// address, yet each keeps its own marks: a send cut short is marked under
// the clock's serial, and another clock behind a module neither resends
// for it nor takes it off.
TEST(PendingMarks, a_clock_behind_a_module_keeps_its_own_marks) {
  SesionPrueba p;
  RelojesDetrasDeModulos(p);
  p.ep.Escribir("UNO.EVN", "1A080010\r\n2A080010\r\n3A080010\r\n");
  Registro(p, campo::ArchivoEventos, "UNO.EVN");
  Solo(p, paso::Eventos);
  NakTras(p, "E1A080010");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.motivo.clave, Nota::EventosRechazados);
  EXPECT_EQ(p.ep.Leer(kArchivoEnviosPendientes), "00123 EVENTOS " + LeerReloj(p.Registro(1)).linea + "\r\n");

  // Older than the clock's last erase, yet it goes whole; then the mark goes.
  p.alBombear = {};
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 0; });
  Envejecer(p, "UNO.EVN");
  r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").eventos, (std::vector<std::string>{"1A080010", "2A080010", "3A080010"}));
  EXPECT_FALSE(p.ep.Existe(kArchivoEnviosPendientes));
}

// A mark an earlier version left under the common address cannot say which
// clock behind a module it was for: each of them sends that list whole
// once, and none is told "ya transferido" for it. A clock reached directly
// is not given it.
TEST(PendingMarks, a_mark_under_the_modules_address_goes_to_every_clock_behind_a_module) {
  SesionPrueba p;
  RelojesDetrasDeModulos(p);
  p.ep.Escribir(kArchivoEnviosPendientes, "00777 TARJETAS\r\n99999 EVENTOS\r\n");
  p.ep.Escribir("UNO.EVN", "1A080010\r\n");
  Envejecer(p, "UNO.EVN");
  Registro(p, campo::ArchivoEventos, "UNO.EVN");
  Solo(p, paso::Eventos);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").eventos, (std::vector<std::string>{"1A080010"}));
  EXPECT_TRUE(r.pasosOmitidos.empty());
  EXPECT_EQ(p.ep.Leer(kArchivoEnviosPendientes), "00777 TARJETAS\r\n00124 EVENTOS\r\n");
}

// While the common mark cannot be given out (a full disk), it stays and
// still counts for every clock behind a module, and for no other.
TEST(PendingMarks, a_common_mark_that_cannot_be_given_out_still_counts_for_the_clocks_behind_modules) {
  EntornoPrueba ep;
  EstadoConfiguracion config;
  for (int i = 1; i <= 2; ++i) {
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = i == 1 ? "00123" : "00124";
    r[campo::Ubicacion] = "Planta /MODULO";
    config.ConfiguracionArchivo[i] = r;
  }
  config.CantConfig = 2;
  const std::string comun = "99999 MENUES\r\n";
  ep.Escribir(kArchivoEnviosPendientes, comun);
  {
    LimiteDeTamano lleno(comun.size());
    const MarcaEnvio m = MarcaDeReloj(ep.entorno, config, "00123", true);
    EXPECT_TRUE(EnvioPendiente(m, EnvioLista::Menues));
    EXPECT_FALSE(EnvioPendiente(m, EnvioLista::Eventos));
  }
  EXPECT_EQ(ep.Leer(kArchivoEnviosPendientes), comun);
  EXPECT_FALSE(EnvioPendiente(MarcaDeReloj(ep.entorno, config, "00200", false), EnvioLista::Menues));
  EXPECT_EQ(ep.Leer(kArchivoEnviosPendientes), comun) << "a clock reached directly gives nothing out";

  const MarcaEnvio m2 = MarcaDeReloj(ep.entorno, config, "00124", true);
  EXPECT_EQ(ep.Leer(kArchivoEnviosPendientes), "00124 MENUES\r\n00123 MENUES\r\n");
  EXPECT_TRUE(EnvioPendiente(m2, EnvioLista::Menues));
}

// A card list goes to a serial clock with ten frames a card; the network
// keeps its four.
TEST(CardListSend, a_silent_clock_gets_ten_frames_of_a_card_on_a_serial_line_and_four_on_the_network) {
  for (const auto& [via, tramas] : {std::pair{Via::Memoria, 10}, std::pair{Via::Tcp, 4}}) {
    SCOPED_TRACE(testing::PrintToString(via));
    SesionPrueba p(via);
    p.Relojes({Reloj(Modelo::Kora, "00123")}, "259 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    p.ep.Escribir("lista.sus", "000000000001\r\n");
    Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
    Solo(p, paso::Tarjetas);
    // The clock takes the clearing command, then keeps silent.
    p.alBombear = [&p, hecho = false]() mutable {
      if (hecho || !p.RecibioComando("00123", "3")) return;
      hecho = true;
      p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
    };
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_EQ(r.motivo.clave, Nota::TarjetasRechazadas);
    EXPECT_EQ(p.ContarComandos("00123", "400001"), tramas);
  }
}

// EnvPend.dat on a full disk, or unreadable: the mark is not written, no
// other mark is lost, and a list whose mark cannot be read goes again.
TEST(ListSendSupport, a_pending_mark_that_cannot_be_written_leaves_the_marks_whole) {
  EntornoPrueba ep;
  ASSERT_TRUE(MarcarEnvioPendiente(MarcaEnvio{&ep.entorno, "00777", "1^9600^01"}, EnvioLista::Eventos, true));
  const std::string antes = ep.Leer(kArchivoEnviosPendientes);
  {
    LimiteDeTamano lleno(antes.size() + 4);
    EXPECT_FALSE(MarcarEnvioPendiente(MarcaEnvio{&ep.entorno, "00123", "2^9600^01"}, EnvioLista::Tarjetas, true));
  }
  EXPECT_EQ(ep.Leer(kArchivoEnviosPendientes), antes);
  EXPECT_FALSE(EnvioPendiente(MarcaEnvio{&ep.entorno, "00123", "2^9600^01"}, EnvioLista::Tarjetas));

  std::filesystem::remove(ep.entorno.Archivo(kArchivoEnviosPendientes));
  std::filesystem::create_directory(ep.entorno.Archivo(kArchivoEnviosPendientes));
  EXPECT_TRUE(EnvioPendiente(MarcaEnvio{&ep.entorno, "00123", "2^9600^01"}, EnvioLista::Tarjetas));
  EXPECT_FALSE(MarcarEnvioPendiente(MarcaEnvio{&ep.entorno, "00123", "2^9600^01"}, EnvioLista::Tarjetas, true));
  EXPECT_FALSE(MarcarEnvioPendiente(MarcaEnvio{&ep.entorno, "00123", "2^9600^01"}, EnvioLista::Tarjetas, false));
}

// The session's report and the failures log say it, as any other write
// that failed; the list itself still goes.
TEST(ListSendSupport, a_pending_mark_that_cannot_be_written_reaches_the_report_and_the_failures_log) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")});
  p.ep.Escribir("lista.sus", "000000000123\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  std::filesystem::create_directory(p.ep.entorno.Archivo(kArchivoEnviosPendientes));
  Solo(p, paso::Tarjetas);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").tarjetas["SUS"], (std::vector<std::string>{"00123"}));

  std::vector<std::string> reporte;
  const std::vector<std::string> fallas = Fallas(p, r, &reporte);
  const std::string noAnotado =
      "no se pudo escribir EnvPend.dat: si el env\xEDo de lista.sus se cortara, no se repetir\xED" "a entero en la "
      "pr\xF3xima sesi\xF3n";
  const std::string noQuitado =
      "no se pudo escribir EnvPend.dat: lista.sus se enviar\xE1 entero otra vez en la pr\xF3xima sesi\xF3n";
  EXPECT_NE(std::find(reporte.begin(), reporte.end(), " Aviso: " + noAnotado), reporte.end());
  EXPECT_NE(std::find(reporte.begin(), reporte.end(), " Aviso: " + noQuitado), reporte.end());
  EXPECT_EQ(fallas, (std::vector<std::string>{Falla(noAnotado), Falla(noQuitado)}));
}

TEST(ListSendSupport, a_last_erase_ahead_of_now_was_last_years) {
  EXPECT_EQ(BorradoEnElPasado({2025, 12, 30, 18, 0, 0}, {2025, 1, 2, 8, 0, 0}), (FechaHora{2024, 12, 30, 18, 0, 0}));
  EXPECT_EQ(BorradoEnElPasado({2025, 1, 1, 7, 0, 0}, {2025, 1, 2, 8, 0, 0}), (FechaHora{2025, 1, 1, 7, 0, 0}));
  EXPECT_EQ(BorradoEnElPasado({2024, 2, 29, 7, 0, 0}, {2024, 1, 2, 8, 0, 0}), (FechaHora{2023, 2, 28, 7, 0, 0}));
}

TEST(MessagesSend, a_vorn_clock_gets_its_messages_centred_and_todays_assignments) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  p.ajustes.MensajesReloj.Fijar(1, "HOLA");
  p.ajustes.MensajesReloj.Fijar(2, "CINCO");
  p.ep.Escribir("Mensajes.txt",
                "         714/06/202415/06/2024 7\r\n"     // ends today
                "        4401/01/202301/01/2023 2\r\n"     // ended
                "        4516/06/202417/06/2024 1\r\n");   // not yet
  Solo(p, paso::Tarjetas);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto d = p.Datos("00123");
  EXPECT_EQ(d.mensajes[0], std::string(8, ' ') + "HOLA" + std::string(8, ' '));
  EXPECT_EQ(d.mensajes[1], std::string(7, ' ') + "CINCO" + std::string(8, ' '));
  EXPECT_EQ(d.mensajes[14], std::string(20, ' '));
  EXPECT_EQ(p.ajustes.MensajesReloj[1], d.mensajes[0]);  // centred in place
  ASSERT_EQ(d.asignacionesMensaje.size(), 1u);
  EXPECT_EQ(p.ContarComandos("00123", "LT"), 1);
  EXPECT_EQ(ComandoAsignacion(LeerAsignacionMensaje("         731/12/202301/01/2024 7"), 10), "LT000000000707");
  EXPECT_EQ(ComandoAsignacion(LeerAsignacionMensaje("       12331/12/202301/01/2024 12"), 5), "LT0012312");

  // After the pass the ended line is gone, the others stay.
  CleanMensajes(p.ep.entorno);
  EXPECT_EQ(p.Lineas("Mensajes.txt").size(), 2u);
  p.ep.tiempo.FijarFechaHora(FechaHora{2024, 7, 1, 8, 0, 0});
  CleanMensajes(p.ep.entorno);
  EXPECT_FALSE(p.ep.Existe("Mensajes.txt"));
}

TEST(MessagesSend, other_models_get_no_messages) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::KoraXl, "00123")});
  p.ajustes.MensajesReloj.Fijar(1, "HOLA");
  Solo(p, paso::Tarjetas);
  EXPECT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(p.ContarComandos("00123", "LM"), 0);
}

TEST(EventsSend, files_and_their_absence) {
  {
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123")});
    Solo(p, paso::Eventos);
    ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(p.ContarComandos("00123", "E0Q"), 1);
    ASSERT_FALSE(r.envios.empty());
    EXPECT_EQ(r.envios[0].clave, Nota::EventosBorrados);
  }
  {
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Vorn, "00123")});
    p.ep.Escribir("UNO.EVN", "1A080010\r\n7L123002\r\n");
    Registro(p, campo::ArchivoEventos, "UNO.EVN");
    Solo(p, paso::Eventos);
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_EQ(Recibidos(p, "00123", "E0Q", 3), (std::vector<std::string>{"E0Q", "E1A080010", "E7L123002"}));
    EXPECT_EQ(p.Datos("00123").eventos, (std::vector<std::string>{"1A080010", "7L123002"}));
  }
  {
    // Named but missing: the clock keeps its events. Empty: deleted.
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123")});
    Registro(p, campo::ArchivoEventos, "NO.EVN");
    Solo(p, paso::Eventos);
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_EQ(p.ContarComandos("00123", "E"), 0);
    p.ep.Escribir("NO.EVN", "");
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_FALSE(p.ep.Existe("NO.EVN"));
    EXPECT_EQ(p.ContarComandos("00123", "E"), 0);
  }
  {
    // Bit 9 and a file older than the last erase.
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Kora, "00123")}, "515 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
    p.ep.Escribir("UNO.EVN", "1A080010\r\n");
    Envejecer(p, "UNO.EVN");
    Registro(p, campo::ArchivoEventos, "UNO.EVN");
    Solo(p, paso::Eventos);
    EXPECT_TRUE(p.Comunicar().ok);
    EXPECT_EQ(p.ContarComandos("00123", "E"), 0);
  }
}

TEST(EventsSend, an_nw_clock_gets_its_bell_one_table_in_memory) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwm1, "00123")});
  p.ep.Escribir("NW.EVN", "7A073010\r\n1L080002\r\n");
  Registro(p, campo::ArchivoEventos, "NW.EVN");
  Solo(p, paso::Eventos);
  EXPECT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(Recibidos(p, "00123", "W1A004114C20107", 3),
            (std::vector<std::string>{"W1A004114C20107", "W1A05FFFFFFFFFF", "W1A05FFFFFFFFFF"}));
}

// An NW clock refuses the first bell of a new events table: it keeps the
// table it had, bell for bell, as a card list cut at its first card leaves
// the clock its list; no end record goes to the table's start, and nothing
// says its table may run on.
TEST(EventsSend, an_nw_clock_that_refuses_the_first_bell_keeps_its_former_bells) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwl1, "00123")});
  std::string anteriores;
  for (int i = 0; i < 3; ++i) anteriores += std::string("\x41\x14\x1E\x02\x01", 5);
  anteriores += std::string(5, '\xFF');
  ASSERT_TRUE(p.sim.EscribirMemoria("00123", 0x1A00, anteriores));
  p.ep.Escribir("E.EVN", "1A080010\r\n2A090010\r\n");
  Registro(p, campo::ArchivoEventos, "E.EVN");
  Solo(p, paso::Eventos);
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.rechaza = "W1A004114E00101"; });
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.motivo.clave, Nota::EventosRechazados);
  EXPECT_EQ(r.motivo.comando, "W1A004114E00101");
  EXPECT_EQ(*p.sim.Memoria("00123", 0x1A00, 20), anteriores);
  EXPECT_EQ(p.ContarComandos("00123", "W1A00FFFFFFFFFF"), 0);
  for (const NotaSesion& n : r.avisos) EXPECT_NE(n.clave, Nota::EventosTablaAbierta) << TextoNota(n, 0);
  EXPECT_TRUE(EnvioPendiente(Marca(p), EnvioLista::Eventos)) << "the file goes whole at the next session";
}

// An NW clock's events send cut short by a command the clock refuses: the
// report says, in the line that says why the send stopped, how many events
// the clock took and what it holds, as "Enviar ahora" says it: refused at the first bell, it took none and keeps the
// bells it had; at the third, or at the table's end after it, it took two
// or three and its events stay incomplete until the next send.
TEST(EventsSend, an_nw_send_cut_short_says_what_the_clock_took_and_keeps) {
  const std::vector<std::string> lineas{"1A080010", "2A090010", "3A100010"};
  struct Caso {
    std::string rechaza;
    std::string queda;
  };
  const std::vector<Caso> casos{
      {EscrituraEventoNw(0x1A00, lineas[0]), "el reloj tom\xF3 0 de sus 3 eventos y conserva los que ten\xED" "a"},
      {EscrituraEventoNw(0x1A0A, lineas[2]),
       "el reloj tom\xF3 2 de sus 3 eventos: sus eventos quedan incompletos hasta el pr\xF3ximo env\xEDo"},
      {"W1A0FFFFFFFFFFF",
       "el reloj tom\xF3 3 de sus 3 eventos: sus eventos quedan incompletos hasta el pr\xF3ximo env\xEDo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rechaza);
    SesionPrueba p;
    p.Relojes({Reloj(Modelo::Nwl1, "00123")});
    p.ep.Escribir("E.EVN", lineas[0] + "\r\n" + lineas[1] + "\r\n" + lineas[2] + "\r\n");
    Registro(p, campo::ArchivoEventos, "E.EVN");
    Solo(p, paso::Eventos);
    p.sim.CambiarFallas("00123", [&](sim::FallasReloj& f) { f.rechaza = c.rechaza; });
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_FALSE(r.ok);
    std::vector<std::string> reporte;
    Fallas(p, r, &reporte);
    const std::string corte = " Falla: el env\xEDo de los eventos E.EVN se cort\xF3: el reloj rechaz\xF3 el comando \"" +
                              c.rechaza + "\"";
    const auto l = std::find_if(reporte.begin(), reporte.end(),
                                [&](const std::string& x) { return x.starts_with(corte); });
    ASSERT_TRUE(l != reporte.end()) << ::testing::PrintToString(reporte);
    EXPECT_TRUE(l->ends_with("; " + c.queda)) << *l;
  }
}

TEST(EventsSend, a_refused_line_fails_the_clock) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")});
  p.ep.Escribir("UNO.EVN", "1A080010\r\n2A080010\r\n");
  Registro(p, campo::ArchivoEventos, "UNO.EVN");
  Solo(p, paso::Eventos | paso::Cacheo);
  NakTras(p, "E1A080010");
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.motivo.clave, Nota::EventosRechazados);
  EXPECT_EQ(p.ContarComandos("00123", "7"), 0);  // later steps do not run
}

TEST(MenusSend, a_canteen_clock_gets_all_99_menus) {
  EXPECT_EQ(ComandoMenu(5, "05  12:00  14:30  Almuerzo del dia\\extra"),
            "C050720087002010000" + std::string(23, ' ') + "ALMUERZO DEL DIA\\");
  EXPECT_EQ(ComandoMenuVacio(7), "C07" + std::string(16, '0') + std::string(40, ' '));
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")}, "8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  p.ep.Escribir("Comedor.dat", "05  12:00  14:30  Almuerzo\r\n");
  Solo(p, paso::Menues);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const auto d = p.Datos("00123");
  ASSERT_EQ(d.menus.size(), 99u);
  EXPECT_EQ(d.menus.at(4), std::string(16, '0') + std::string(40, ' '));
  EXPECT_EQ(d.menus.at(5).substr(0, 16), "0720087002010000");
  EXPECT_EQ(p.ContarComandos("00123", "C"), 99);
}

TEST(SchedulesSend, a_koraxl_clock_gets_clear_days_and_cards) {
  EXPECT_EQ(ComandoDiaHorario(1, 1, LeerDiaHorario("08:00 12:00")), "HL01180077008000000000000000000000000");
  EXPECT_EQ(ComandoDiaHorario(3, 7, LeerDiaHorario("08:00 12:00")), "HL037E001D002000000000000000000000000");
  EXPECT_EQ(ComandoDiaHorario(12, 6, LeerDiaHorario("00:00 23:59")), "HL126C0215F27000000000000000000000000");
  EXPECT_EQ(ComandoTarjetaHorario(LeerLineaHorXCard("        12312")), "HT1200123");
  EXPECT_EQ(ComandoTarjetaHorario(LeerLineaHorXCard("        123 5")), "HT0500123");
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::KoraXl, "00123")});
  std::string horarios = "Horario 1: Admin\r\n08:00 12:00 14:00 18:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  horarios += "Horario 2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  p.ep.Escribir("Horarios.dat", horarios);
  p.ep.Escribir("HorXCard.dat", "        123 1\r\n");
  Solo(p, paso::Horarios);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(Recibidos(p, "00123", "HCLEARHORARIOS", 3),
            (std::vector<std::string>{"HCLEARHORARIOS", ComandoDiaHorario(1, 1, LeerDiaHorario("08:00 12:00 14:00 18:00")),
                                      "HT0100123"}));
  EXPECT_EQ(p.Datos("00123").horariosPorTarjeta, (std::vector<std::string>{"0100123"}));
}

TEST(SchedulesSend, other_models_and_a_missing_file_send_nothing) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")});
  p.ep.Escribir("Horarios.dat", "Horario 1\r\n08:00 12:00 14:00 18:00\r\n");
  p.ep.Escribir("HorXCard.dat", "        123 1\r\n");
  Solo(p, paso::Horarios);
  EXPECT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(p.ContarComandos("00123", "H"), 0);
}

TEST(EmployeesSend, the_difference_goes_and_the_list_becomes_the_record_of_the_clock) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  p.ep.Escribir("00123EMX.OLD", "1111111111AAA\r\n2222222222BBB\r\n");
  p.ep.Escribir("00123EMX.TXT", "2222222222BBB\r\n3333333333CCC\r\n");
  p.ep.Escribir("00123FTK.TXT", "LINEA UNO\r\nLINEA DOS\r\nLINEA TRES\r\n");
  Solo(p, paso::Empleados);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(Recibidos(p, "00123", "X41111111111", 2),
            (std::vector<std::string>{"X41111111111", "X5" + std::string("3333333333CCC") + std::string(61, ' ')}));
  EXPECT_EQ(p.Lineas("00123EMX.OLD"), (std::vector<std::string>{"2222222222BBB", "3333333333CCC"}));
  EXPECT_FALSE(p.ep.Existe("00123EMX.TXT"));
  EXPECT_EQ(p.Datos("00123").ticket.size(), 3u);
  EXPECT_EQ(p.ContarComandos("00123", "X60LINEA UNO"), 1);
  EXPECT_TRUE(p.ep.Existe("00123FTK.OLD"));
  // The same format again is not sent and is deleted.
  p.ep.Escribir("00123FTK.TXT", "LINEA UNO\r\nLINEA DOS\r\n");
  EXPECT_TRUE(p.Comunicar().ok);
  EXPECT_EQ(p.ContarComandos("00123", "X6"), 3);
  EXPECT_FALSE(p.ep.Existe("00123FTK.TXT"));
}

TEST(EmployeesSend, a_redirect_names_only_a_file_of_the_program_folder_and_it_is_copied) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  std::filesystem::create_directory(p.ep.entorno.Archivo("otros"));
  p.ep.Escribir("otros/lista.txt", "4444444444DDD\r\n");
  p.ep.Escribir("EMPXREL.TXT", "00123 /etc/passwd\r\n00123 otros\\lista.txt\r\n");
  Solo(p, paso::Empleados);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.ContarComandos("00123", "X54444444444DDD"), 1);
  EXPECT_TRUE(p.ep.Existe("otros/lista.txt"));
  EXPECT_EQ(p.Lineas("00123EMX.OLD"), (std::vector<std::string>{"4444444444DDD"}));

  p.ep.Escribir("EMPXREL.TXT", "00123 ../fuera.txt\r\n");
  r = p.Comunicar();
  ASSERT_FALSE(r.avisos.empty());
  EXPECT_EQ(r.avisos.back().clave, Nota::EmpleadosRedireccionInvalida);
}

// Lines a clock command cannot carry, or that hold an impossible time, day
// or number, are skipped; the failures log names the file and the line,
// and the rest of the list goes.
namespace sin_control {

const std::string kStx = "\x02", kEtx = "\x03", kNul = std::string(1, '\0');

TEST(ListLines, each_list_sends_its_sound_lines_and_names_the_others) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::KoraXl, "00123")});
  p.ep.Escribir("lista.sus", "25\r\n12" + kStx + "34\r\n12a4\r\n" + kNul + "\r\n000000000099\r\n");
  p.ep.Escribir("UNO.EVN", "1A080010\r\n1A259910\r\n1A08" + kEtx + "010\r\n7L123002\r\n");
  p.ep.Escribir("Horarios.dat", "Horario 1\r\n08:00 12:00 14:00 18:00\r\n25:99 12:00 14:00 18:00\r\n\r\n\r\n\r\n\r\n\r\n");
  p.ep.Escribir("HorXCard.dat", "        123 1\r\n        4" + kNul + "4 1\r\n        125  \r\n        126 1\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  Registro(p, campo::ArchivoEventos, "UNO.EVN");
  Solo(p, paso::Tarjetas | paso::Eventos | paso::Horarios);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const sim::DatosReloj c = p.Datos("00123");
  EXPECT_EQ(c.tarjetas.at("SUS"), (std::vector<std::string>{"00025", "00099"}));
  EXPECT_EQ(c.eventos, (std::vector<std::string>{"1A080010", "7L123002"}));
  EXPECT_EQ(c.horarios.size(), 1u);
  EXPECT_EQ(c.horariosPorTarjeta, (std::vector<std::string>{"0100123", "0100126"}));
  // No command took a control character.
  for (const auto& cmd : c.comandos) EXPECT_FALSE(LlevaCaracterDeControl(cmd.texto)) << cmd.texto;
  const std::string noEnvio = "; no se envi\xF3";
  EXPECT_EQ(Fallas(p, r),
            (std::vector<std::string>{
                Falla("lista.sus, l\xEDnea 2: lleva caracteres que un comando no puede llevar" + noEnvio),
                Falla("lista.sus, l\xEDnea 3: no es un n\xFAmero de tarjeta" + noEnvio),
                Falla("lista.sus, l\xEDnea 4: lleva caracteres que un comando no puede llevar" + noEnvio),
                Falla("UNO.EVN, l\xEDnea 2: hora imposible" + noEnvio),
                Falla("UNO.EVN, l\xEDnea 3: lleva caracteres que un comando no puede llevar" + noEnvio),
                Falla("Horarios.dat, l\xEDnea 3: hora imposible" + noEnvio),
                Falla("HorXCard.dat, l\xEDnea 2: lleva caracteres que un comando no puede llevar" + noEnvio),
                Falla("HorXCard.dat, l\xEDnea 3: sin n\xFAmero de horario (1 a 99)" + noEnvio),
            }));
}

// An NW clock keeps 32-bit cards: one above that would go as another card
// (123456789012 as 3197704724, 4294967296 as 0). It is left out and named,
// and the report counts only the cards sent.
TEST(ListLines, a_card_an_nw_clock_cannot_hold_is_not_sent_as_another) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Nwl1, "00123")});
  p.ep.Escribir("N.HAB", "123456789012\r\n7\r\n4294967296\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "N.HAB");
  Solo(p, paso::Tarjetas);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").tarjetas.at("HAB"), (std::vector<std::string>{"7"}));
  const std::string grande = ": tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3";
  std::vector<std::string> reporte;
  EXPECT_EQ(Fallas(p, r, &reporte),
            (std::vector<std::string>{Falla("N.HAB, l\xEDnea 1" + grande), Falla("N.HAB, l\xEDnea 3" + grande)}));
  ASSERT_FALSE(r.envios.empty());
  EXPECT_EQ(r.envios[0].clave, Nota::TarjetasEnviadas);
  EXPECT_EQ(r.envios[0].dato2, "1");
}

// A list saved in UTF-8 with its byte-order mark goes whole; one holding
// nothing but the mark is as empty as a file of length 0: deleted, and the
// clock keeps its list.
TEST(ListLines, a_list_saved_with_the_utf8_mark_goes_whole_and_the_mark_alone_is_empty) {
  const std::string bom = "\xEF\xBB\xBF";
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123")});
  p.ep.Escribir("lista.sus", bom + "25\r\n26\r\n");
  p.ep.Escribir("UNO.EVN", bom + "1A080010\r\n7L123002\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "lista.sus");
  Registro(p, campo::ArchivoEventos, "UNO.EVN");
  Solo(p, paso::Tarjetas | paso::Eventos);
  ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").tarjetas.at("SUS"), (std::vector<std::string>{"00025", "00026"}));
  EXPECT_EQ(p.Datos("00123").eventos, (std::vector<std::string>{"1A080010", "7L123002"}));
  EXPECT_TRUE(Fallas(p, r).empty());

  p.ep.Escribir("lista.sus", bom);
  p.ep.Escribir("UNO.EVN", bom);
  const size_t antes = p.Datos("00123").comandos.size();
  r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  for (size_t i = antes; i < p.Datos("00123").comandos.size(); ++i) {
    EXPECT_NE(p.Datos("00123").comandos[i].texto, "3");
    EXPECT_NE(p.Datos("00123").comandos[i].texto, "E0Q");
  }
  EXPECT_EQ(p.Datos("00123").tarjetas.at("SUS"), (std::vector<std::string>{"00025", "00026"}));
  EXPECT_FALSE(p.ep.Existe("lista.sus"));
  EXPECT_FALSE(p.ep.Existe("UNO.EVN"));
}

// A header that cannot be read would send its cards to another table: they
// are not sent, and the note says so.
TEST(ListLines, the_cards_under_an_unreadable_header_are_not_sent) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::KoraXl, "00123")});
  p.ep.Escribir("multi.hab", "T0\r\n1\r\nT2" + kEtx + "\r\n2\r\n3\r\nT3\r\n4\r\n");
  Registro(p, campo::ArchivoExcepcionesCfg, "multi.hab");
  Solo(p, paso::Tarjetas);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(Recibidos(p, "00123", "6", 3), (std::vector<std::string>{"6", "X+T000001", "X+T30000000004"}));
  EXPECT_EQ(Fallas(p, r), (std::vector<std::string>{Falla(
                              "multi.hab, l\xEDnea 3: encabezado de tabla ilegible; no se enviaron sus tarjetas")}));
}

// A line without its message number would send message "99" from the
// last characters of its date.
TEST(ListLines, an_assignment_without_a_message_number_is_not_sent) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  p.ep.Escribir("Mensajes.txt",
                "         714/06/202415/06/2099\r\n"
                "         815/06/202415/06/2024 2\r\n");
  Solo(p, paso::Tarjetas);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(p.Datos("00123").asignacionesMensaje, (std::vector<std::string>{"0000802"}));
  EXPECT_EQ(p.ContarComandos("00123", "LT"), 1);
  EXPECT_EQ(Fallas(p, r),
            (std::vector<std::string>{Falla("Mensajes.txt, l\xEDnea 1: sin n\xFAmero de mensaje (1 a 15); no se envi\xF3")}));
}

// Employee lines with control characters are not sent. A ticket line's
// number is its place on the clock: one that cannot be sent goes empty, so
// the clock does not go on printing the line an earlier format put there.
TEST(ListLines, employee_lines_with_control_characters_are_not_sent_and_ticket_lines_go_empty) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  Solo(p, paso::Empleados);
  p.ep.Escribir("00123FTK.TXT", "VIEJA UNO\r\nVIEJA DOS\r\nVIEJA TRES\r\n");
  ASSERT_TRUE(p.Comunicar().ok);
  ASSERT_EQ(p.Datos("00123").ticket.at(1), "VIEJA DOS" + std::string(31, ' '));

  p.ep.Escribir("00123EMX.TXT", "1111111111AAA\r\n2222222222B" + kStx + "B\r\n3333333333C" + kNul + "C\r\n4444444444DDD\r\n");
  p.ep.Escribir("00123FTK.TXT", "LINEA UNO\r\nLINEA" + kEtx + "DOS\r\nLINEA TRES\r\n");
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  const sim::DatosReloj c = p.Datos("00123");
  ASSERT_EQ(c.empleados.size(), 2u);
  EXPECT_EQ(c.empleados[0].substr(0, 13), "1111111111AAA");
  EXPECT_EQ(c.empleados[1].substr(0, 13), "4444444444DDD");
  EXPECT_EQ(c.ticket, (std::map<int, std::string>{{0, "LINEA UNO" + std::string(31, ' ')},
                                                  {1, std::string(40, ' ')},
                                                  {2, "LINEA TRES" + std::string(30, ' ')}}));
  EXPECT_EQ(p.ContarComandos("00123", "X61" + std::string(40, ' ')), 1);
  for (const auto& cmd : c.comandos) EXPECT_FALSE(LlevaCaracterDeControl(cmd.texto)) << cmd.texto;
  const std::string controles = ": lleva caracteres que un comando no puede llevar; no se envi\xF3";
  EXPECT_EQ(Fallas(p, r),
            (std::vector<std::string>{Falla("00123EMX.TXT, l\xEDnea 2" + controles),
                                      Falla("00123EMX.TXT, l\xEDnea 3" + controles),
                                      Falla("00123FTK.TXT, l\xEDnea 2: lleva caracteres que un comando no puede "
                                            "llevar; se envi\xF3 vac\xED" "a, para que el reloj no siga mostrando "
                                            "la que ten\xED" "a en su lugar")}));
  // The format counts as sent: what the clock holds is what it was told.
  EXPECT_TRUE(p.ep.Existe("00123FTK.OLD"));
  EXPECT_FALSE(p.ep.Existe("00123FTK.TXT"));
}

// 64 KB of garbage for an employee list: no control character reaches the
// clock, the failures log names ten lines and counts the others, and the
// send takes seconds, not minutes.
TEST(ListLines, a_garbage_employee_list_is_named_in_a_few_lines_and_sent_quickly) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  std::string basura;
  uint32_t x = 12345;
  for (int i = 0; i < 64 * 1024; ++i) {
    x = x * 1103515245u + 12345u;
    basura += static_cast<char>(x >> 24);
  }
  p.ep.Escribir("00123EMX.TXT", basura);
  Solo(p, paso::Empleados);
  const int64_t antes = p.ep.tiempo.Milisegundos();
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_LT(p.ep.tiempo.Milisegundos() - antes, 30 * 1000);
  for (const auto& cmd : p.Datos("00123").comandos) EXPECT_FALSE(LlevaCaracterDeControl(cmd.texto));
  const std::vector<std::string> fallas = Fallas(p, r);
  ASSERT_EQ(fallas.size(), static_cast<size_t>(LineasOmitidas::kNombradas) + 1);
  EXPECT_NE(fallas.back().find("00123EMX.TXT: "), std::string::npos);
  EXPECT_NE(fallas.back().find(" l\xEDneas m\xE1s no se enviaron"), std::string::npos);
  for (const std::string& f : fallas) EXPECT_LT(f.size(), 200u);
}

// The operator's Cancelar stops the employee list at once: nothing more is
// sent (no ticket either), and the lists and the records of what the clock
// holds stay as they were, so that the next session sends the same.
TEST(ListLines, cancelar_stops_the_employee_list_at_once) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123")});
  std::string lista;
  for (int i = 0; i < 500; ++i) lista += std::to_string(1000000000 + i) + "EMPLEADO\r\n";
  p.ep.Escribir("00123EMX.TXT", lista);
  p.ep.Escribir("00123FTK.TXT", "NUEVO\r\n");
  p.ep.Escribir("00123FTK.OLD", "VIEJO\r\n");
  Solo(p, paso::Empleados);
  p.alBombear = [&] {
    if (p.ContarComandos("00123", "X5") == 10) p.cancelar.Pedir();
  };
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.abortado);
  EXPECT_LE(p.ContarComandos("00123", "X5"), 11);
  // Abandoned, not failed: no failure status and its pause, no warning.
  for (const std::string& e : p.vista.estados) EXPECT_EQ(e.find("No termin"), std::string::npos) << e;
  for (const NotaSesion& n : r.avisos) EXPECT_NE(n.clave, Nota::EmpleadosIncompletos);
  EXPECT_TRUE(p.ep.Existe("00123EMX.TXT"));
  EXPECT_FALSE(p.ep.Existe("00123EMX.OLD"));
  EXPECT_EQ(p.ContarComandos("00123", "X6"), 0);
  EXPECT_TRUE(p.ep.Existe("00123FTK.OLD"));
}

}  // namespace sin_control

}  // namespace
}  // namespace vw
