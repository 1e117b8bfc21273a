// One exchange with a fingerprint module over the link's loop, against the
// simulator: the bytes on the line, the replies taken and those waited
// past, the resends and their bound, the traffic log.
#include "fingerprint/module_exchange.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fingerprint/commands.h"
#include "fingerprint/module_operations.h"
#include "fingerprint/tests/module_fixture.h"
#include "tools/fingersim/module_options.h"

namespace vw::huella {
namespace {

// One module wired straight to the line, with no clock in between; the bench then makes up a
// single clock record with serial 00001 for it.
sim::ConfiguracionLinea LineaConModulo(sim::ConfiguracionModulo m = {}) {
  sim::ConfiguracionLinea c;
  c.modulos.push_back(m);
  return c;
}

TEST(ModuleExchange, the_codec_takes_only_this_terminal_s_reply_to_this_command) {
  ConversacionModulo c;
  c.DirSensor = 1;
  const Codec codec = CodecPaquete(c, comando::LeerParametro, Esperado::Respuesta());
  const std::string bien = ArmarPaquete({1, comando::LeerParametro, 0, 5, bandera::Exito});
  std::string suma = bien;
  // Byte 13 of the 15 holds the sum, so adding one spoils the sum alone; terminal, command and
  // flag still match.
  suma[13] = static_cast<char>(suma[13] + 1);
  EXPECT_EQ(codec.juzgar(bien).veredicto, Veredicto::Aceptar);
  EXPECT_EQ(codec.juzgar(suma).veredicto, Veredicto::RechazarYReenviar);
  // Another module's reply, and a late reply to an earlier command.
  EXPECT_EQ(codec.juzgar(ArmarPaquete({2, comando::LeerParametro, 0, 5, bandera::Exito})).veredicto,
            Veredicto::AjenaSeguirEsperando);
  EXPECT_EQ(codec.juzgar(ArmarPaquete({1, comando::GuardarParametros, 0, 0, bandera::Exito})).veredicto,
            Veredicto::AjenaSeguirEsperando);
  EXPECT_EQ(codec.juzgarFaltante("").veredicto, Veredicto::RechazarYReenviar);
}

// An event read's answer (its reply, then the 17-byte record) may come
// twice or late: only the reply naming the event asked is taken, and an
// answer for another event is waited past with its record, in any wait.
TEST(ModuleExchange, an_event_read_takes_only_the_answer_naming_its_event) {
  ConversacionModulo c;
  c.DirSensor = 1;
  // The terminal comes first and the third field names the event: cinco answers for event 5, the
  // one asked below, and cuatro for event 4.
  const std::string cinco = ArmarPaquete({1, comando::LeerEvento, 5, 1, bandera::Exito});
  const std::string cuatro = ArmarPaquete({1, comando::LeerEvento, 4, 1, bandera::Exito});
  const std::string noHay = ArmarPaquete({1, comando::LeerEvento, 4, 0, bandera::NoExiste});
  const std::string otroModulo = ArmarPaquete({2, comando::LeerEvento, 4, 1, bandera::Exito});
  // Event 39 of 31/12/24 08:05:09 for user 1234: bytes 8 to 11 hold the id low byte first, D2 04
  // being 0x04D2. The length is passed because the text has zero bytes, at which a plain literal
  // would end.
  const std::string registro("\x27\x00\x18\x0C\x1F\x08\x05\x09\xD2\x04\x00\x00\x00\x00\x00\x00\x0A", 17);
  const Codec evento = CodecPaquete(c, comando::LeerEvento, Esperado::RespuestaDe(5));
  const Codec borrado = CodecPaquete(c, comando::BorrarEventos, Esperado::Respuesta());
  const Codec bloque = CodecPaquete(c, comando::LeerEvento, Esperado::RegistroDe(5, kLargoEvento));
  // Byte 12 gets a start byte followed by a zero, which does not match this module's terminal
  // number, and byte 16 one with nothing behind it. Neither is enough to read as a reply, so the
  // record stands.
  std::string conInicio = registro;
  conInicio[12] = conInicio[16] = kInicioPaquete;
  // A terminal whose replies do not name the event: any reply is taken.
  const Codec cualquiera = CodecPaquete(c, comando::LeerEvento, Esperado::Respuesta());
  const Codec registroDeCualquiera = CodecPaquete(c, comando::LeerEvento, Esperado::RegistroDe({}, kLargoEvento));
  struct Caso {
    const char* nombre;
    const Codec& codec;
    std::string llegado;
    std::size_t largo;  // the frame, as far as what came tells
    Veredicto veredicto;
  };
  // The length is 15 for a reply, 17 for a record and 32 for another event's reply with its
  // record. That reply counts on a record only while nothing behind it says otherwise: a packet
  // start right after it, as in cuatro + cinco, cuts the frame back to 15, so the wanted reply is
  // not swallowed.
  const std::vector<Caso> casos{
      {"the reply naming the event", evento, cinco, 15, Veredicto::Aceptar},
      {"another event's reply waits for its record", evento, cuatro, 32, Veredicto::AjenaSeguirEsperando},
      {"and goes with it", evento, cuatro + registro, 32, Veredicto::AjenaSeguirEsperando},
      {"a reply come alone, the next packet behind it", evento, cuatro + cinco, 15,
       Veredicto::AjenaSeguirEsperando},
      {"a refusal has no record", evento, noHay, 15, Veredicto::AjenaSeguirEsperando},
      {"another module's reply", evento, otroModulo, 15, Veredicto::AjenaSeguirEsperando},
      {"an event's answer come late to the erase", borrado, cuatro + registro, 32,
       Veredicto::AjenaSeguirEsperando},
      {"the erase's reply", borrado, ArmarPaquete({1, comando::BorrarEventos, 5, 0, bandera::Exito}), 15,
       Veredicto::Aceptar},
      {"the record", bloque, registro, 17, Veredicto::Aceptar},
      {"the record begun", bloque, registro.substr(0, 15), 17, Veredicto::Aceptar},
      {"the reply come again in the record's place", bloque, cinco, 15, Veredicto::AjenaSeguirEsperando},
      {"another event's answer in the record's place", bloque, cuatro + registro, 32,
       Veredicto::AjenaSeguirEsperando},
      // A record cut short, the answer sent again run into it: its user id
      // would be the reply's first bytes.
      {"a cut record with a reply run into it", bloque, registro.substr(0, 8) + cinco, 17,
       Veredicto::RechazarYReenviar},
      {"a cut record with another event's reply run into it", bloque, registro.substr(0, 3) + cuatro, 17,
       Veredicto::RechazarYReenviar},
      {"a cut record with a reply begun at its end", bloque, registro.substr(0, 15) + cinco, 17,
       Veredicto::RechazarYReenviar},
      {"a record holding the start byte, but no reply's header", bloque, conInicio, 17, Veredicto::Aceptar},
      {"any reply", cualquiera, cuatro, 15, Veredicto::Aceptar},
      {"any reply's record", registroDeCualquiera, registro, 17, Veredicto::Aceptar},
      {"a reply come again in the place of any reply's record", registroDeCualquiera, cuatro, 15,
       Veredicto::AjenaSeguirEsperando},
      {"a cut record with a reply run into it, after any reply", registroDeCualquiera,
       registro.substr(0, 10) + cuatro, 17, Veredicto::RechazarYReenviar},
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(k.codec.respuesta.largo(k.llegado), k.largo) << k.nombre;
    // Frames still short of their length are checked for that length only: another event's bare
    // reply (15 bytes of 32) and the record begun (15 of 17) are not judged, and the verdict
    // listed is that of the whole frame.
    if (k.llegado.size() >= k.largo) {
      EXPECT_EQ(k.codec.juzgar(std::string_view(k.llegado).substr(0, k.largo)).veredicto, k.veredicto) << k.nombre;
    }
  }
  // The replies of this terminal waited past for naming another event are
  // counted: a terminal answering so may name no event.
  int otros = 0;
  const Codec contado = CodecPaquete(c, comando::LeerEvento, Esperado::RespuestaDe(5, &otros));
  for (const std::string& t : {cuatro + registro, noHay, otroModulo, cinco}) contado.juzgar(t);
  // Two count, both from terminal 1 and naming event 4: the answer with its record and the
  // refusal. Terminal 2's reply and the one naming event 5 do not.
  EXPECT_EQ(otros, 2);
}

TEST(ModuleExchange, reading_parameter_133_sends_its_packet_and_logs_it_for_the_owner) {
  BancoModulo b(LineaConModulo());
  ASSERT_TRUE(b.Abrir());
  ::umask(022);
  ConversacionModulo c{1, 1, 0};
  // The parameter number travels in the flag field and its value comes back in the size field,
  // here 48, the code of the character '0'.
  const RespuestaModulo r =
      PedirAlModulo(b.e, c, comando::LeerParametro, 0, 0, 133, {}, Esperado::Respuesta(), b.cancelar);
  ASSERT_TRUE(r) << r.resultado.detalle;
  EXPECT_EQ(r.paquete->size, static_cast<uint32_t>('0'));
  const auto m = b.Monitor();
  ASSERT_EQ(m.size(), 2u);
  // Past the first 8 characters comes the packet: start 41, terminal 01 00, command 03, four bytes
  // each of param and size, flag 85 (133), sum, end 0A. The sum is the low byte of all before it:
  // 41 + 01 + 03 + 85 = CA in hex.
  EXPECT_EQ(m[0].substr(8), " =>  41 01 00 03 00 00 00 00 00 00 00 00 85 CA 0A");
  EXPECT_EQ(m[1].substr(8, 4), " <= ");
  struct stat st{};
  ::stat(b.ep.entorno.Archivo("HuellaMonitor.txt").c_str(), &st);
  // The umask of 022 set above would let a file made with the usual 0666 end as 0644, so 0600
  // shows that the log is made with a narrower mode of its own.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ModuleExchange, with_the_monitor_off_no_traffic_log_is_made) {
  BancoModulo b(LineaConModulo());
  b.interruptores.MonitorComm = false;
  ASSERT_TRUE(b.Abrir());
  ConversacionModulo c{1, 1, 0};
  EXPECT_TRUE(PedirAlModulo(b.e, c, comando::GuardarParametros, 0, 0, 0, {}, Esperado::Respuesta(), b.cancelar));
  EXPECT_FALSE(b.ep.Existe("HuellaMonitor.txt"));
}

TEST(ModuleExchange, faults_of_the_module_each_end_as_the_protocol_says) {
  struct Caso {
    const char* nombre;
    // Sets one fault count on the module: 1 spoils a single exchange, after which it behaves,
    // while -1 lasts through all the sends.
    std::function<void(sim::FallasModulo&)> falla;
    bool ok;
    int envios;  // packets the module received
  };
  const std::vector<Caso> casos{
      {"another module's reply is waited past", [](auto& f) { f.ajena = 1; }, true, 1},
      {"a wrong sum sends again", [](auto& f) { f.sumaErronea = 1; }, true, 2},
      {"a reply later than the wait gets the packet sent again", [](auto& f) { f.ocupado = 1; }, true, 2},
      {"a silent module gets four sends and fails", [](auto& f) { f.silencio = -1; }, false, 4},
  };
  for (const Caso& k : casos) {
    BancoModulo b(LineaConModulo());
    ASSERT_TRUE(b.Abrir());
    b.sim.ConModuloDirecto(b.linea, 0, [&](sim::ModuloSimulado& m) { k.falla(m.Fallas()); });
    ConversacionModulo c{1, 1, 0};
    const int64_t t0 = b.ep.tiempo.Milisegundos();
    const RespuestaModulo r =
        PedirAlModulo(b.e, c, comando::ContarEventos, 0, 0, 0, {}, Esperado::Respuesta(), b.cancelar);
    EXPECT_EQ(r.resultado.RespuestaOk, k.ok) << k.nombre;
    EXPECT_EQ(b.sim.DatosDeModuloDirecto(b.linea)->paquetes.size(), static_cast<std::size_t>(k.envios)) << k.nombre;
    if (!k.ok) {
      EXPECT_EQ(r.resultado.motivo, MotivoFallo::SinRespuesta) << k.nombre;
      // Four waits of 1000 ms make 4000, and the 500 over them leaves room for line time but not
      // for a fifth wait.
      EXPECT_LT(b.ep.tiempo.Milisegundos() - t0, 4 * 1000 + 500) << k.nombre;
    }
  }
}

TEST(ModuleExchange, a_receive_only_call_waits_as_long_as_the_command_before_it) {
  for (const auto& [orden, espera] : std::vector<std::pair<uint8_t, int64_t>>{{comando::EnrolarPorEscaneo, 15000},
                                                                               {comando::LeerEvento, 1000}}) {
    BancoModulo b(LineaConModulo());
    ASSERT_TRUE(b.Abrir());
    // The third field is the command sent last. Nothing is sent here; the field alone picks the
    // wait, 15000 ms for the scan enrolment and 1000 for an event read.
    ConversacionModulo c{1, 1, orden};
    const int64_t t0 = b.ep.tiempo.Milisegundos();
    EXPECT_FALSE(EsperarDelModulo(b.e, c, Esperado::Respuesta(), b.cancelar));
    const int64_t t = b.ep.tiempo.Milisegundos() - t0;
    EXPECT_GE(t, espera);
    // Less than 100 ms over shows one wait and no resend: a second round of the event read would
    // reach 2000.
    EXPECT_LT(t, espera + 100);
  }
}

TEST(ModuleOperations, the_terminal_id_changes_only_when_the_module_confirms_it) {
  sim::ConfiguracionModulo m;
  // One change of id goes unconfirmed, so the first PonerParametro below fails and the second, the
  // fault spent, goes through.
  m.fallasIniciales.sinConfirmarId = 1;
  BancoModulo b(LineaConModulo(m));
  ASSERT_TRUE(b.Abrir());
  OperacionesModulo o(b.e, b.cancelar);
  o.Equipo(1);
  o.Terminal(1);
  EXPECT_FALSE(o.PonerParametro(kParametroTerminal, 5));
  EXPECT_EQ(o.Terminal(), 1u);
  EXPECT_TRUE(o.PonerParametro(kParametroTerminal, 5));
  EXPECT_EQ(o.Terminal(), 5u);
  EXPECT_TRUE(o.LeerParametro(133));  // the module answers as 5 now
  EXPECT_EQ(b.sim.DatosDeModuloDirecto(b.linea)->terminal, 5);
}

TEST(ModuleOperations, the_user_list_reads_pages_until_one_holds_fewer_than_100_ids) {
  // The list gives an id per template, not per user: 75 users with 150 templates fill a page of
  // 100 and leave 50 for a second, which ends the reading. An empty module is asked for no page,
  // and its list counts as not read.
  for (const auto& [usuarios, paginas, templates] :
       std::vector<std::tuple<int, std::size_t, int>>{{75, 2, 150}, {0, 0, 0}}) {
    sim::ConfiguracionModulo m;
    m.usuarios = sim::UsuariosDePrueba(usuarios);
    BancoModulo b(LineaConModulo(m));
    ASSERT_TRUE(b.Abrir());
    OperacionesModulo o(b.e, b.cancelar);
    o.Equipo(1);
    o.Terminal(1);
    const ListaModulo l = o.LeerUsuariosDelSensor();
    EXPECT_EQ(l.leida, usuarios > 0);
    EXPECT_EQ(l.templates, templates);
    EXPECT_EQ(l.usuarios.size(), static_cast<std::size_t>(usuarios));
    std::size_t pedidas = 0;
    const auto datos = b.sim.DatosDeModuloDirecto(b.linea);
    for (const auto& p : datos->paquetes) pedidas += p.comando == comando::ListarUsuarios;
    EXPECT_EQ(pedidas, paginas);
    if (usuarios > 0) {
      EXPECT_EQ(l.usuarios[1].templates, 3);  // user 2 holds three
    }
  }
}

TEST(ModuleOperations, templates_go_down_and_up_unchanged_and_a_missing_block_is_asked_again) {
  sim::ConfiguracionModulo m;
  m.usuarios = sim::UsuariosDePrueba(2);
  m.fallasIniciales.bloqueFaltante = 1;
  BancoModulo b(LineaConModulo(m));
  ASSERT_TRUE(b.Abrir());
  OperacionesModulo o(b.e, b.cancelar);
  o.Equipo(1);
  o.Terminal(1);
  const auto t = o.BajarTemplate(2);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->size(), 3u * kLargoRegistroTemplate);
  // A copy, needed because user 2 is removed from the module before the last comparison.
  const auto antes = b.sim.DatosDeModuloDirecto(b.linea)->usuarios.at(2);
  // Records start at 0, 385 and 770; the first 384 bytes of each are the template, and the one
  // byte after it is left out of the comparison.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(t->substr(k * 385, 384), antes[k]);
  EXPECT_EQ(o.BajarTemplate(9), std::string());  // no such user: nothing, and no failure

  EXPECT_TRUE(o.EliminarHuella(2));
  const ResultadoSubida subida = o.EnrolarIde(7, *t);
  EXPECT_EQ(subida.guardados, 3);
  EXPECT_EQ(subida.fin, FinSubida::Completa);
  EXPECT_TRUE(o.FijarEnrolamiento());
  const auto d = b.sim.DatosDeModuloDirecto(b.linea);
  EXPECT_EQ(d->usuarios.count(2), 0u);
  EXPECT_EQ(d->usuarios.at(7), antes);
}

}  // namespace
}  // namespace vw::huella
