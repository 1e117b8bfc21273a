// What the technician console's commands send, against the clock
// simulator: the same answer reaches a VORN as a command and an NW clock as
// a byte of its parameter block.
#include <gtest/gtest.h>

#include "../../link/tests/e2e_fixture.h"
#include "parameters/memory_editor.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_encoding.h"
#include "parameters/parameter_sets.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_commands.h"
#include "parameters/technician_dump.h"
#include "parameters/technician_sends.h"
#include "platform/text_file.h"

namespace vw::e2e {
namespace {

namespace tp = texto_param;

struct Consola {
  explicit Consola(sim::Modelo modelo, Modelo enlace)
      : b(Transporte{Via::Serie, Modo::Memoria}, std::vector<sim::ConfiguracionReloj>{Reloj(modelo)}) {
    CargarTextosFijos(b.textos);
    CargarEspanol(b.textos);
    listo = b.Listo() && b.Conectar();
    // The clock as the console holds it, read as the model `enlace` (as a
    // readout may have decided it).
    r = RelojLeido(b.e, 1);
    r.modelo = enlace;
  }
  // The commands the clock received since `desde`.
  std::vector<std::string> Desde(std::size_t desde) {
    std::vector<std::string> r;
    const auto todos = b.Recibidos();
    for (std::size_t i = desde; i < todos.size(); ++i) r.push_back(todos[i].texto);
    return r;
  }
  std::string ByteNw(int byte) { return b.MemoriaHex("00123", static_cast<uint32_t>(kBloqueParametrosNw + byte), 1); }
  BancoEnlace b;
  bool listo = false;
  RelojEnMano r;
};

TEST(TechnicianSends, a_vorn_takes_each_setting_as_its_command) {
  Consola c(sim::Modelo::Vorn, Modelo::Vorn);
  ASSERT_TRUE(c.listo) << c.b.error;
  struct Caso {
    const char* que;
    std::function<EnvioTecnico()> enviar;
    std::vector<std::string> recibido;
    int aviso;
  };
  Enlace& e = c.b.e;
  const Cancelacion& x = c.b.cancelar;
  const Caso casos[] = {
      {"Susp.total", [&] { return EnviarOrden(e, c.r, OrdenTecnica::SuspenderTodas, x); }, {"6"},
       tp::InhabilitacionTotal},
      {"Habil.total", [&] { return EnviarOrden(e, c.r, OrdenTecnica::HabilitarTodas, x); }, {"3"},
       tp::HabilitacionTotal},
      {"Set Eprom", [&] { return EnviarOrden(e, c.r, OrdenTecnica::Inicializar, x); }, {c.b.textos[tp::Borrado]},
       tp::Inicializado},
      {"Cacheo", [&] { return EnviarCacheo(e, c.r, "05", x); }, {"705"}, tp::CacheoEnviado},
      {"T.M.E.F.", [&] { return EnviarTmef(e, c.r, "0A", x); }, {"W90250A"}, tp::TmefEnviado},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    const std::size_t desde = c.b.Recibidos().size();
    const EnvioTecnico r = k.enviar();
    EXPECT_TRUE(r.enviado);
    EXPECT_TRUE(r.resultado) << r.resultado.detalle;
    EXPECT_EQ(r.aviso, k.aviso);
    EXPECT_EQ(c.Desde(desde), k.recibido);
  }
  // The door opener waits for Aplicar: nothing goes now.
  const std::size_t desde = c.b.Recibidos().size();
  EXPECT_FALSE(EnviarTiempoApertura(e, c.r, 2.5, x).enviado);
  ASSERT_TRUE(EnviarTarjetaUno(e, c.r, true, "00042", x));
  ASSERT_TRUE(EnviarTarjetaUno(e, c.r, false, "00042", x));
  EXPECT_EQ(c.Desde(desde), (std::vector<std::string>{"500042", "400042"}));
  EXPECT_TRUE(PreguntaOrden(OrdenTecnica::SuspenderTodas));
  EXPECT_TRUE(PreguntaOrden(OrdenTecnica::Inicializar));
  EXPECT_FALSE(PreguntaOrden(OrdenTecnica::HabilitarTodas));
}

TEST(TechnicianSends, an_nw_clock_takes_the_settings_in_its_parameter_block_and_no_general_order) {
  Consola c(sim::Modelo::Nwl1, Modelo::Nwl1);
  ASSERT_TRUE(c.listo) << c.b.error;
  Enlace& e = c.b.e;
  const Cancelacion& x = c.b.cancelar;
  EXPECT_FALSE(OrdenAdmitida(Modelo::Nwl1));
  const std::size_t desde = c.b.Recibidos().size();
  EXPECT_FALSE(EnviarOrden(e, c.r, OrdenTecnica::SuspenderTodas, x).enviado);
  EXPECT_EQ(c.Desde(desde), std::vector<std::string>{});

  const EnvioTecnico cacheo = EnviarCacheo(e, c.r, "50", x);
  ASSERT_TRUE(cacheo.resultado) << cacheo.resultado.detalle;
  EXPECT_EQ(c.ByteNw(kByteCacheoNw), ByteHex(CacheoNw(50)));
  const EnvioTecnico tmef = EnviarTmef(e, c.r, "0A", x);
  ASSERT_TRUE(tmef.resultado);
  EXPECT_EQ(tmef.aviso, tp::TiempoMinimoEnviado);
  EXPECT_EQ(c.ByteNw(kByteTmefNw), "0A");
  const EnvioTecnico puerta = EnviarTiempoApertura(e, c.r, 2.5, x);
  ASSERT_TRUE(puerta.enviado && puerta.resultado);
  EXPECT_EQ(puerta.aviso, tp::AperturaEnviada);
  EXPECT_EQ(c.ByteNw(kByteAbrepuertaNw), "05");  // half seconds
  // Every write left the block's check byte right.
  const std::string bloque = c.b.MemoriaHex("00123", kBloqueParametrosNw, 16);
  EXPECT_EQ(ConChequeoNw(bloque), bloque);
}

TEST(TechnicianSends, the_manual_line_opens_closes_or_sends_and_the_memory_editor_reopens_a_closed_line) {
  Consola c(sim::Modelo::Vorn, Modelo::Vorn);
  ASSERT_TRUE(c.listo) << c.b.error;
  Enlace& e = c.b.e;
  ASSERT_TRUE(ComandoManualTecnico(e, c.r, "-", c.b.cancelar));
  EXPECT_FALSE(LineaDelRelojAbierta(e, 1));
  EditorMemoria ed;
  ed.FijarPagina("90");
  ASSERT_TRUE(CargarPagina(e, c.r, ed, c.b.cancelar));
  EXPECT_EQ(ed.Celda(2, 9), "06");
  ASSERT_TRUE(ComandoManualTecnico(e, c.r, "-", c.b.cancelar));
  ASSERT_TRUE(ComandoManualTecnico(e, c.r, "+", c.b.cancelar));
  EXPECT_TRUE(LineaDelRelojAbierta(e, 1));
  std::size_t desde = c.b.Recibidos().size();
  // A line opened by hand holds no clock yet: the clock is identified on
  // it before the typed command goes.
  ASSERT_TRUE(ComandoManualTecnico(e, c.r, "W901807", c.b.cancelar));
  std::vector<std::string> recibido = c.Desde(desde);
  ASSERT_FALSE(recibido.empty());
  EXPECT_EQ(recibido.front(), "A");
  EXPECT_EQ(recibido.back(), "W901807");
  // A typed "AT" text is for the modem in front of the serial clock: the
  // clock gets no frame of it (and, with no modem there, nothing answers).
  desde = c.b.Recibidos().size();
  EXPECT_FALSE(ComandoManualTecnico(e, c.r, "ATZ", c.b.cancelar));
  EXPECT_EQ(c.Desde(desde), std::vector<std::string>{});
}

TEST(TechnicianSends, parameter_sets_are_read_by_their_list_and_sent_back) {
  Consola c(sim::Modelo::Vorn, Modelo::Vorn);
  ASSERT_TRUE(c.listo) << c.b.error;
  const ConjuntoParametros uno = ConjuntoDe(false), total = ConjuntoDe(true);
  EXPECT_EQ(uno.Filtro(), "Archivo de Configuracion (*.pr1)|*.pr1");
  EXPECT_EQ(total.lista, "ParametrosASalvartipo2.dat");
  EXPECT_FALSE(ListaPresente(c.b.entorno, uno));
  ASSERT_TRUE(EscribirLineas(c.b.entorno.Archivo(uno.lista), {"90180002"}));
  EXPECT_TRUE(ListaPresente(c.b.entorno, uno));
  const std::string archivo = c.b.entorno.Archivo("juego.pr1").string();
  ASSERT_TRUE(TransferirConjunto(c.b.e, c.r, uno, false, archivo, c.b.cancelar).ok);
  EXPECT_EQ(LeerLineas(archivo), std::vector<std::string>{"9018" + c.b.MemoriaHex("00123", 0x9018, 2)});

  ASSERT_TRUE(EscribirLineas(archivo, {"90184A4B"}));
  ASSERT_TRUE(TransferirConjunto(c.b.e, c.r, uno, true, archivo, c.b.cancelar).ok);
  EXPECT_EQ(c.b.MemoriaHex("00123", 0x9018, 2), "4A4B");
  // A dump to send back that is not there gives nothing to send.
  EXPECT_FALSE(LeerReenvioDump(c.b.entorno, "no_esta.DMP"));
}

}  // namespace
}  // namespace vw::e2e
