// The parametrization and the technician console against the clock
// simulator: what the clock holds after each operation.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../link/tests/e2e_fixture.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "link/memory_dump.h"
#include "parameters/parameter_encoding.h"
#include "parameters/console24.h"
#include "parameters/memory_editor.h"
#include "parameters/parameter_block.h"
#include "parameters/parametrization.h"
#include "parameters/readouts.h"
#include "parameters/technician_commands.h"
#include "parameters/technician_dump.h"
#include "platform/text_file.h"

namespace vw::e2e {
namespace {

const Transporte kSerie{Via::Serie, Modo::Memoria};

// A test takes Recibidos().size() before the step it checks and passes it as `desde`, so that the
// traffic of the setup is left out. A `desde` at the end gives an empty list.
std::vector<std::string> Textos(BancoEnlace& b, std::size_t desde, std::string_view serie = "00123") {
  std::vector<std::string> r;
  const auto recibidos = b.Recibidos(serie);
  for (std::size_t i = desde; i < recibidos.size(); ++i) r.push_back(recibidos[i].texto);
  return r;
}

// Holds one bench and the window's side of it: menus, values and parametrization state. A test
// fills `b` first, with Preparar for one clock or DosRelojes for two; until then it is null.
class Flujo : public ::testing::Test {
 protected:
  // The texts are loaded into the bench because tests compare messages with their slots, such as
  // 273 after a good read.
  void Preparar(sim::Modelo modelo) {
    b = std::make_unique<BancoEnlace>(kSerie, std::vector<sim::ConfiguracionReloj>{Reloj(modelo)});
    ASSERT_TRUE(b->Listo()) << b->error;
    CargarTextosFijos(b->textos);
    CargarEspanol(b->textos);
  }
  std::unique_ptr<BancoEnlace> b;
  MenusParametros m = MenusParametros::Diseno();
  VariablesParametros v;
  EstadoParametrizacion p;
};

// A full round trip: read the clock, change menus and values, collect them with
// LeerMenuesParametros, send them with AplicarParametros, then check the simulator's memory byte
// by byte and through a second read.
TEST_F(Flujo, a_vorn_is_read_into_the_menus_and_the_changes_reach_its_area) {
  Preparar(sim::Modelo::Vorn);
  CargaParametros c = CargarParametrosEquipo(b->e, 1, m, v, p, b->cancelar);
  ASSERT_TRUE(c.lectura.resultado);
  EXPECT_TRUE(c.decodificado);
  EXPECT_EQ(c.lectura.mensaje, b->textos[273]);
  EXPECT_TRUE(m.Aplicar && m.Tecnico);
  EXPECT_DOUBLE_EQ(v.TiempoAbrepuerta, 3);

  m.AntiPassBack.marcado = true;
  // Emptied first, so that the type marked next is the only one.
  m.CardType = {};
  m.CardType[6].marcado = true;  // ENTRY
  v.TiempoAbrepuerta = 4.5;
  v.TextoDisplay = "BUEN DIA";
  v.FormatoTarjeta = "AB*****";
  v.TarjetaSupervisor = "4660";
  // LeerMenuesParametros saves the record, so the clocks file is pointed at the bench's own before
  // the call.
  b->config.ArchivoConfiguracion = b->entorno.Archivo("VornW.cfg");
  ASSERT_TRUE(LeerMenuesParametros(m, v, b->config).ok);
  // The clocks file holds the saved record; nothing of the values.
  EXPECT_EQ(LeerLineas(b->config.ArchivoConfiguracion),
            std::vector<std::string>{LineaConfiguracion(b->config.ConfiguracionArchivo[1])});
  const ResultadoAplicar r = AplicarParametros(b->e, c.reloj, c.modelo, v, p.TarjetaBorrado, b->cancelar);
  ASSERT_TRUE(r.resultado) << r.resultado.detalle;
  EXPECT_EQ(r.enviados, r.total);
  EXPECT_EQ(b->MemoriaHex("00123", 0x9006, 1), "35");
  EXPECT_EQ(ByteBloque(b->MemoriaHex("00123", 0x9001, 1), 0) & 4, 4);
  // 4.5 seconds in half seconds is 9.
  EXPECT_EQ(b->MemoriaHex("00123", 0x9018, 1), "09");
  // The supervisor card 4660 is 0x1234, held in three bytes with the lowest first: 34 12 00.
  EXPECT_EQ(b->MemoriaHex("00123", 0x9019, 3), "341200");
  // The eight characters are centred in the 20 of the display, with six blanks on either side.
  EXPECT_EQ(BytesDeHex(b->MemoriaHex("00123", 0x9050, 20)), "      BUEN DIA      ");
  EXPECT_EQ(b->MemoriaHex("00123", 0x9028, 5), "0200050207");
  EXPECT_EQ(c.reloj.digitos, 5);

  // Read again, the window shows what was written.
  MenusParametros otra = MenusParametros::Diseno();
  // New menus and values, so whatever they show comes from the clock and not from what was set
  // above.
  VariablesParametros otras;
  ASSERT_TRUE(CargarParametrosEquipo(b->e, 1, otra, otras, p, b->cancelar).lectura.resultado);
  EXPECT_TRUE(otra.AntiPassBack.marcado && otra.CardType[6].marcado);
  EXPECT_EQ(otras.FormatoTarjeta, "AB*****");
  EXPECT_EQ(otras.TarjetaSupervisor, "4660");
}

TEST_F(Flujo, a_write_the_clock_refuses_is_reported_with_the_reason) {
  Preparar(sim::Modelo::Kora);
  CargaParametros c = CargarParametrosEquipo(b->e, 1, m, v, p, b->cancelar);
  ASSERT_TRUE(c.lectura.resultado);
  v.FormatoTarjeta = "*****";
  // Set after the read, which has to succeed. The clock refuses far more often than one write is
  // tried, so the first write fails for good.
  ASSERT_TRUE(b->Fallas("00123", [](sim::FallasReloj& f) { f.nak = 100; }));
  const ResultadoAplicar r = AplicarParametros(b->e, c.reloj, c.modelo, v, "", b->cancelar);
  EXPECT_FALSE(r.resultado);
  EXPECT_EQ(r.resultado.motivo, MotivoFallo::SinAcuse);
  // Only acknowledged writes count, and the sending stops at the first failure: 0 sent out of a
  // total above 0.
  EXPECT_EQ(r.enviados, 0);
  EXPECT_GT(r.total, 0);
}

TEST_F(Flujo, an_nw_block_is_written_back_only_after_it_was_read) {
  Preparar(sim::Modelo::Nwl1);
  ASSERT_TRUE(b->Conectar());
  // Builds the change that ActualizarBloqueNw applies to the block it has just read; the argument
  // is in half seconds.
  auto puertaA = [](int mitades) {
    return [mitades](std::string h) { return FijarByteNw(std::move(h), kByteAbrepuertaNw, ByteHex(mitades)); };
  };
  ASSERT_TRUE(ActualizarBloqueNw(b->e, 1, kBloqueParametrosNw, puertaA(5), b->cancelar));
  const std::string bloque = b->MemoriaHex("00123", 0x1E10, 16);
  // Byte 2 of the block is characters 4 and 5 of its hex text.
  EXPECT_EQ(bloque.substr(4, 2), "05");
  // ConChequeoNw leaves the block as it is only when its check already fits, so the write carried
  // a right one.
  EXPECT_EQ(ConChequeoNw(bloque), bloque);

  // With the clock silent the block cannot be read, and a write built without it would overwrite
  // the settings that share the block.
  ASSERT_TRUE(b->Fallas("00123", [](sim::FallasReloj& f) { f.silencio = 100; }));
  const std::size_t desde = b->Recibidos().size();
  EXPECT_FALSE(ActualizarBloqueNw(b->e, 1, kBloqueParametrosNw, puertaA(9), b->cancelar));
  for (const std::string& t : Textos(*b, desde)) EXPECT_NE(t[0], 'W') << t;
}

TEST_F(Flujo, memory_editor_loads_a_page_and_saves_the_typed_bytes) {
  Preparar(sim::Modelo::Vorn);
  ASSERT_TRUE(b->Conectar());
  EditorMemoria ed;
  ed.FijarPagina("90");
  ASSERT_TRUE(CargarPagina(b->e, RelojLeido(b->e, 1), ed, b->cancelar));
  // Rows and columns count from 1: 0x9000 + (2-1)*16 + (9-1) is 0x9018. The byte is in half
  // seconds, so 06 is 3 seconds.
  EXPECT_EQ(ed.Celda(2, 9), "06");  // 0x9018, the door opener
  ed.Teclear(2, 9, "0A");
  ed.Teclear(4, 1, "41");
  const std::size_t desde = b->Recibidos().size();
  ASSERT_TRUE(GuardarCambios(b->e, ed, b->cancelar));
  // Only the typed bytes are written, one command each, and not the whole page. Cell (4,1) is
  // 0x9030.
  EXPECT_EQ(Textos(*b, desde), (std::vector<std::string>{"W90180A", "W903041"}));
  EXPECT_FALSE(ed.HayCambios());
  EXPECT_EQ(b->MemoriaHex("00123", 0x9018, 1), "0A");
}

// Two clocks on one line, records 1 and 2.
std::unique_ptr<BancoEnlace> DosRelojes(sim::Modelo segundo) {
  // Listo is not checked here; the test that takes the bench asserts it.
  auto b = std::make_unique<BancoEnlace>(
      kSerie, std::vector<sim::ConfiguracionReloj>{Reloj(sim::Modelo::Vorn, "00781"), Reloj(segundo, "00782")});
  CargarTextosFijos(b->textos);
  CargarEspanol(b->textos);
  return b;
}

// The memory writes ("W...") a clock received after its first `desde`
// commands.
std::vector<std::string> Escrituras(BancoEnlace& b, std::size_t desde, std::string_view serie) {
  std::vector<std::string> w;
  for (const std::string& t : Textos(b, desde, serie))
    if (t[0] == 'W') w.push_back(t);
  return w;
}

TEST_F(Flujo, a_failed_parameter_read_leaves_no_clock_and_nothing_of_the_clock_before) {
  b = DosRelojes(sim::Modelo::Vorn);
  ASSERT_TRUE(b->Listo()) << b->error;
  // Values that stand out, so that anything left over from the first clock would show after the
  // second read.
  ASSERT_TRUE(b->sim.EscribirMemoria("00781", 0x9000, "\x33"));
  ASSERT_TRUE(b->sim.EscribirMemoria("00781", 0x9050, "      PRIMERO       "));
  CargaParametros primero = CargarParametrosEquipo(b->e, 1, m, v, p, b->cancelar);
  ASSERT_TRUE(primero.lectura.resultado);
  EXPECT_EQ(primero.reloj.serie, "00781");
  EXPECT_EQ(v.CacheoBloque, 0x33);
  EXPECT_EQ(v.TextoDisplay, "      PRIMERO       ");

  // The second clock's parameter block goes unanswered; the clock answers
  // the time and information reads after it.
  ASSERT_TRUE(b->Fallas("00782", [](sim::FallasReloj& f) {
    f.perderDesde = "99000";
    f.perderNumeros = {1, 2, 3, 4, 5, 6};  // every frame of the five tries of 99000
  }));
  const std::size_t desde = b->Recibidos("00782").size();
  // The same menus, values and state are passed again on purpose: a failed read has to clear what
  // the first one put there.
  CargaParametros segundo = CargarParametrosEquipo(b->e, 2, m, v, p, b->cancelar);
  EXPECT_FALSE(segundo.lectura.resultado);
  EXPECT_EQ(segundo.lectura.mensaje, b->textos[274] + "\r\n" + b->textos[275]);
  EXPECT_EQ(segundo.reloj.indice, 0) << "no clock";
  // The menus show nothing of the first clock.
  EXPECT_EQ(v.CacheoBloque, 0);
  EXPECT_EQ(v.TextoDisplay, "");
  EXPECT_TRUE(m.CardType[2].marcado) << "the window's design";

  // Nothing of either read reaches the second clock: the failed read holds
  // no clock, and the first clock's record no longer holds it once it names
  // the second one.
  EXPECT_EQ(AplicarParametros(b->e, segundo.reloj, segundo.modelo, v, p.TarjetaBorrado, b->cancelar).error,
            ErrorAplicar::SinEquipo);
  // Record 1 now names the second clock while `primero` still carries serial 00781. The mismatch
  // alone must stop the sending.
  b->config.ConfiguracionArchivo[1][campo::NumeroSerie] = "00782";
  EXPECT_EQ(AplicarParametros(b->e, primero.reloj, primero.modelo, v, p.TarjetaBorrado, b->cancelar).error,
            ErrorAplicar::SinEquipo);
  // Counted from before the failed read, so it covers that read and both refused sendings.
  EXPECT_EQ(Escrituras(*b, desde, "00782"), std::vector<std::string>{});
}

// Unsaved bytes belong to a clock and an address, not to the page on the screen. The editor is
// moved between two clocks with a byte pending, and the writes each clock received are compared
// after every save.
TEST_F(Flujo, typed_bytes_stay_with_the_clock_they_were_typed_on) {
  // Run once with two clocks of one model, which share their addresses, and once with a second
  // clock of another model.
  for (sim::Modelo modeloSegundo : {sim::Modelo::Vorn, sim::Modelo::Kora}) {
    b = DosRelojes(modeloSegundo);
    ASSERT_TRUE(b->Listo()) << b->error;
    EditorMemoria ed;
    // The clocks in hand come from the records and no connection is made first, so CargarPagina
    // has to bring the shared line to the right clock.
    const RelojEnMano primero = RelojDelRegistro(b->config, 1);
    const RelojEnMano segundo = RelojDelRegistro(b->config, 2);
    ed.FijarPagina("90");
    ASSERT_TRUE(CargarPagina(b->e, primero, ed, b->cancelar));
    ed.Teclear(1, 1, "AB");  // 0x9000 of the first clock, not saved
    ASSERT_TRUE(ed.HayCambios());

    // The second clock, on the same page and on its own area's: none of
    // the first clock's bytes is shown or written.
    const std::size_t desde1 = b->Recibidos("00781").size();
    const std::size_t desde2 = b->Recibidos("00782").size();
    for (const char* pagina : {"90", "A0"}) {
      ed.FijarPagina(pagina);
      ASSERT_TRUE(CargarPagina(b->e, segundo, ed, b->cancelar));
      EXPECT_FALSE(ed.Marcada(1, 1)) << pagina;
      EXPECT_FALSE(ed.HayCambios()) << pagina;
      // `pagina` is a plain character pointer; a std::string on one side makes the comparison one
      // of text and not of addresses.
      EXPECT_EQ(ed.Celda(1, 1), b->MemoriaHex("00782", pagina == std::string("90") ? 0x9000 : 0xA000, 1));
      // A save with nothing pending for this clock succeeds and sends nothing, though the first
      // clock's byte is still waiting.
      ASSERT_TRUE(GuardarCambios(b->e, ed, b->cancelar));
    }
    EXPECT_EQ(Escrituras(*b, desde2, "00782"), std::vector<std::string>{});
    EXPECT_EQ(Escrituras(*b, desde1, "00781"), std::vector<std::string>{});

    // Typed on the second clock, saved there only.
    ed.Teclear(1, 2, "CD");
    ASSERT_TRUE(GuardarCambios(b->e, ed, b->cancelar));
    // The loop left the editor on page A0, so cell (1,2) is 0xA001.
    EXPECT_EQ(Escrituras(*b, desde2, "00782"), std::vector<std::string>{"WA001CD"});

    // Back on the first clock its byte is there, and goes to it.
    ed.FijarPagina("90");
    ASSERT_TRUE(CargarPagina(b->e, primero, ed, b->cancelar));
    EXPECT_TRUE(ed.Marcada(1, 1));
    EXPECT_EQ(ed.Celda(1, 1), "AB");
    ASSERT_TRUE(GuardarCambios(b->e, ed, b->cancelar));
    // The list runs from before the loop, so it also shows that the pending byte was sent once and
    // not earlier.
    EXPECT_EQ(Escrituras(*b, desde1, "00781"), std::vector<std::string>{"W9000AB"});
    EXPECT_EQ(Escrituras(*b, desde2, "00782"), std::vector<std::string>{"WA001CD"});

    // A byte typed on a clock whose record then names another clock is
    // sent to neither.
    ed.Teclear(1, 3, "EF");
    // The record changes between the typing and the save, so the save has to compare it again with
    // the clock the byte was typed on.
    b->config.ConfiguracionArchivo[1][campo::NumeroSerie] = "00782";
    const ResultadoEnlace r = GuardarCambios(b->e, ed, b->cancelar);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.motivo, MotivoFallo::OtroReloj);
    EXPECT_EQ(Escrituras(*b, desde1, "00781"), std::vector<std::string>{"W9000AB"});
    EXPECT_EQ(Escrituras(*b, desde2, "00782"), std::vector<std::string>{"WA001CD"});
  }
}

TEST_F(Flujo, readouts_of_a_vorn) {
  Preparar(sim::Modelo::Vorn);
  ASSERT_TRUE(b->Conectar());
  // Not const: the status readout may settle the model and the card digits in it, and the
  // information readout then works with those.
  RelojEnMano r = RelojLeido(b->e, 1);
  const Lectura estado = LeerEstadoReloj(b->e, r, b->cancelar);
  ASSERT_TRUE(estado.mostrar);
  EXPECT_NE(estado.texto.find("Registro A: A5"), std::string::npos);
  const Lectura info = LeerInformacionReloj(b->e, r, b->cancelar);
  ASSERT_TRUE(info.mostrar);
  EXPECT_EQ(info.lineas[0], "N\xFAmero de serie del equipo:     00123");
  EXPECT_EQ(info.lineas[2], "Firmware del reloj:             VORN");
  EXPECT_NE(info.lineas[14].find("Encendido correcto"), std::string::npos);
}

TEST_F(Flujo, the_status_readout_of_an_nw_clock_reads_its_time_block) {
  Preparar(sim::Modelo::Nwm1);
  ASSERT_TRUE(b->Conectar());
  // Taken after connecting, so that the search below sees only what the readout asked.
  const std::size_t desde = b->Recibidos().size();
  RelojEnMano r = RelojLeido(b->e, 1);
  const Lectura estado = LeerEstadoReloj(b->e, r, b->cancelar);
  ASSERT_TRUE(estado.mostrar);
  // The console's later commands take the model the readout decided.
  EXPECT_EQ(r.modelo, Modelo::Nwm1);
  EXPECT_EQ(r.digitos, 10);
  const auto t = Textos(*b, desde);
  // A memory read is "9" and the address, so this is the read at 0x7079.
  EXPECT_NE(std::find(t.begin(), t.end(), "97079"), t.end());
  // The NW readout leaves this line out.
  EXPECT_EQ(estado.texto.find("Cantidad"), std::string::npos);
}

TEST_F(Flujo, technician_dump_of_an_nw_clock_and_its_replay) {
  Preparar(sim::Modelo::Nwc1);
  ASSERT_TRUE(b->Conectar());
  RelojEnMano reloj = RelojLeido(b->e, 1);
  reloj.modelo = Modelo::Nwc1;  // as the status readout decides it
  const VolcadoTecnico d = VolcarMemoriaTecnico(b->e, reloj, "Pedido por operador", {}, b->cancelar);
  ASSERT_TRUE(d.escrito);
  // The name is the serial and the first free number, 001 in an empty folder.
  EXPECT_EQ(d.nombre, "00123001.DMP");
  EXPECT_TRUE(d.completo);
  const auto lineas = LeerLineas(b->entorno.Archivo(d.nombre));
  ASSERT_TRUE(lineas);
  // 15 lines of heading, then 16 bytes a line: 0x0000-0x1FFF gives 512 lines and 0x8000-0xFFFF
  // gives 2048, 2560 together.
  EXPECT_EQ(lineas->size(), 15u + 2560u);
  EXPECT_EQ((*lineas)[2], "Pedido por operador");
  EXPECT_EQ((*lineas)[15].substr(0, 4), "0000");

  // The replay starts at the line of 0x9000.
  const ReenvioDump r = LineasReenvio(*lineas);
  // From 0x9000 to 0xFFFF there are 0x7000 bytes, which is 1792 lines of 16. The heading and the
  // lower addresses are left out.
  EXPECT_EQ(r.comandos.size(), 1792u);
  EXPECT_EQ(r.comandos[0].substr(0, 5), "W9000");
  // The dump above is on disk as 001, so the next free number is 002.
  EXPECT_EQ(NombreDump(b->entorno, "00123"), "00123002.DMP");
  // A colon has no place in a file name, so there is no name at all instead of an altered one.
  EXPECT_EQ(NombreDump(b->entorno, "12:45"), "");
}

TEST_F(Flujo, a_replay_sends_each_line_and_gives_up_on_a_refused_one) {
  Preparar(sim::Modelo::Vorn);
  ASSERT_TRUE(b->Conectar());
  // The heading and the line at 0x8000 come before the start and are not counted as refused. After
  // 0x9000 the malformed line is dropped and counted, and the one behind it is still taken, which
  // leaves two commands.
  const ReenvioDump r = LineasReenvio({"cabecera", "8000" + std::string(32, '1'), "9000" + std::string(32, 'A'),
                                       "9010 no es una linea", "9020" + std::string(32, 'B')});
  EXPECT_EQ(r.lineasRechazadas, 1);
  ASSERT_EQ(r.comandos.size(), 2u);
  const RelojEnMano reloj = RelojLeido(b->e, 1);
  EXPECT_TRUE(ReenviarDump(b->e, reloj, r.comandos, {}, b->cancelar).resultado);
  EXPECT_EQ(b->MemoriaHex("00123", 0x9020, 16), std::string(32, 'B'));
  // Without a line at 0x9000 the replay never starts.
  EXPECT_TRUE(LineasReenvio({"8000" + std::string(32, '1')}).comandos.empty());

  // Enough refusals to outlast kIntentosLineaDump tries of the first line, so the replay ends
  // before anything counts as sent.
  ASSERT_TRUE(b->Fallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; }));
  const ResultadoReenvio fallo = ReenviarDump(b->e, reloj, r.comandos, {}, b->cancelar);
  EXPECT_FALSE(fallo.resultado);
  EXPECT_EQ(fallo.enviadas, 0);
}

// The pause before a refused line is sent again runs window events: the
// line stays busy there, so that nothing started from them (a session, a
// scheduled capture) takes it from the replay.
TEST_F(Flujo, a_replays_pause_before_a_line_is_sent_again_keeps_the_line_busy) {
  Preparar(sim::Modelo::Vorn);
  ASSERT_TRUE(b->Conectar());
  const RelojEnMano reloj = RelojLeido(b->e, 1);
  ASSERT_TRUE(b->Fallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; }));
  std::vector<bool> ocupada;
  // The hook runs each time the program pumps window events, and notes whether the line is held at
  // that moment.
  b->bomba.Fijar([&] { ocupada.push_back(LineaOcupada(b->e.estado)); });
  EXPECT_FALSE(ReenviarDump(b->e, reloj, {"W9000" + std::string(32, 'A')}, {}, b->cancelar).resultado);
  // The hook refers to a local vector, so it is taken out before the vector goes away.
  b->bomba.Fijar({});
  // Without this, a replay that never pumped events would pass the count below with nothing
  // checked.
  ASSERT_FALSE(ocupada.empty());
  EXPECT_EQ(std::count(ocupada.begin(), ocupada.end(), false), 0);
}

TEST_F(Flujo, an_r57_configuration_goes_to_the_screen_and_back_to_the_clock) {
  Preparar(sim::Modelo::R57);
  const LecturaParametros l = LeerParametrosEquipo(b->e, 1, false, b->cancelar);
  ASSERT_TRUE(l.resultado);
  const std::string bloque = b->e.estado.ParametrosEquipo;
  // 1024 bytes as hex text.
  ASSERT_EQ(bloque.size(), 2048u);
  // The three ranges join without a gap from 020 to 387, so no byte goes out as the FF of a free
  // range.
  Listado24 listado = ListarConfiguracion24({"020 Primero", "021-386 Resto", "387 Fin", "388 corte"}, bloque);
  ASSERT_TRUE(listado.completo);
  // The value starts at column 10 of a listing line: seven characters of address, the equals sign
  // and two blanks.
  listado.lineas[0].replace(10, 2, "5A");
  const Imagen24 imagen = ArmarConfiguracion24(listado.lineas, bloque.size());
  ASSERT_TRUE(imagen.hex) << imagen.motivo;
  ASSERT_TRUE(EscribirMemoriaLarga(b->e, 1, kInicioEscritura24, *imagen.hex, b->cancelar));
  // The image starts at offset 0x020, so the edited byte lands at 0xFFF020. Byte 0x021, at
  // character 66 of the block, must come back as it was read.
  EXPECT_EQ(b->MemoriaHex("00123", 0xFFF020, 2), "5A" + bloque.substr(66, 2));
}

TEST_F(Flujo, manual_commands_of_the_24_bit_console_show_what_the_clock_answered) {
  Preparar(sim::Modelo::R57);
  ASSERT_TRUE(b->Conectar());
  // Known bytes for the "R" command below, whose answer has to begin with them.
  ASSERT_TRUE(b->sim.EscribirMemoria("00123", 0x1A0000, "\x12\x34"));
  const RelojEnMano r = RelojLeido(b->e, 1);
  // The identification and the status come back as their answer frames'
  // data; a memory read "R" shows the 16 bytes; a write shows what the
  // clock then holds; a command the clock only acknowledges shows nothing.
  const RespuestaManual a = ComandoManual24(b->e, r, "A", b->cancelar);
  EXPECT_TRUE(a.resultado);
  ASSERT_EQ(a.texto.size(), 15u);
  EXPECT_EQ(a.texto.substr(0, 2), "3A");
  EXPECT_EQ(a.texto.substr(10), "00123");
  EXPECT_EQ(ComandoManual24(b->e, r, "B", b->cancelar).texto.size(), 15u);
  EXPECT_EQ(ComandoManual24(b->e, r, "R1A0000", b->cancelar).texto.substr(0, 4), "1234");
  EXPECT_EQ(ComandoManual24(b->e, r, "WFFF0205A6B", b->cancelar).texto, "5A6B");
  EXPECT_EQ(b->MemoriaHex("00123", 0xFFF020, 2), "5A6B");
  const RespuestaManual hora = ComandoManual24(b->e, r, "12403151053000", b->cancelar);
  // An empty text is also what a failure could leave, so the result is checked apart from it.
  EXPECT_TRUE(hora.resultado);
  EXPECT_EQ(hora.texto, "");
  EXPECT_EQ(LargoRespuestaManual("9FFF020"), 35);
  EXPECT_EQ(LargoRespuestaManual("2"), 0);
}

TEST_F(Flujo, the_data_dump_of_a_px_ends_after_its_first_erased_block) {
  Preparar(sim::Modelo::Px);
  ASSERT_TRUE(b->Conectar());
  std::vector<int> progreso;
  const RelojEnMano r = RelojLeido(b->e, 1);
  ASSERT_EQ(r.modelo, Modelo::Px);
  const Volcado24 v = VolcarDatos24(b->e, r, {}, [&](int p) { progreso.push_back(p); }, b->cancelar);
  // Stopping at an erased block is the normal end of the data, so the dump counts as complete.
  EXPECT_TRUE(v.completo);
  // Two blocks of 33 lines: one with data, then the first erased one, which is kept in the dump.
  EXPECT_EQ(v.lineas.size(), 2u * 33u);
  EXPECT_EQ(v.lineas.back(), std::string(16, 'F'));
  EXPECT_EQ(progreso.front(), 0);
}

}  // namespace
}  // namespace vw::e2e
