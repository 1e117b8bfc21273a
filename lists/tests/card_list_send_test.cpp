// The one card-list sender: what a clock of each model gets for a list,
// command by command, with a destination that acknowledges everything
// unless told otherwise.
#include "lists/card_list_send.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/list_texts.h"
#include "lists/tests/recorded_destination.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

using V = std::vector<std::string>;
using prueba::DestinoGrabado;

TEST(CardListSender, each_model_gets_the_list_in_its_one_form) {
  const V cuatro = {"T0", "1", "T2", "2", "T3", "3"};
  const struct {
    const char* caso;
    Modelo modelo;
    TipoLista tipo;
    int digitos;
    V lineas;
    V comandos;
  } casos[] = {
      {"suspended, 5 digits", Modelo::Kora, TipoLista::Suspendidos, 5, {"000000000123", " 4567 "},
       {"3", "400123", "404567"}},
      {"enabled, no digits known: 5", Modelo::Kora, TipoLista::Habilitados, 0, {"123"}, {"6", "500123"}},
      {"a blank line is the card 0", Modelo::Vorn, TipoLista::Habilitados, 6, {""}, {"6", "5000000"}},
      {"the last digits of a long card", Modelo::Vorn, TipoLista::Suspendidos, 8, {"123456789012"}, {"3", "456789012"}},
      {"tables 2 and 3 take ten digits", Modelo::KoraXl, TipoLista::Habilitados, 5, cuatro,
       {"6", "X+T000001", "X+T20000000002", "X+T30000000003"}},
      {"a header goes as written", Modelo::KoraXl, TipoLista::Habilitados, 5, {"T02", "2", "T25", "5"},
       {"6", "X+T0200002", "X+T250000000005"}},
      {"every card to table 0, ten digits, then the closing", Modelo::R57, TipoLista::Habilitados, 5, cuatro,
       {"X3T0", "X+T00000000001", "X+T00000000002", "X+T00000000003", "WFFF027FF"}},
      {"its own clear, width and closing", Modelo::Px, TipoLista::Habilitados, 5, {"123"},
       {"X3", "50000000123", "WFFF027FF"}},
      {"suspended cards keep the model's width", Modelo::Px, TipoLista::Suspendidos, 5, {"123"},
       {"3", "40000000123", "WFFF027FF"}},
      {"an empty list is the clear alone", Modelo::Kora, TipoLista::Habilitados, 5, {}, {"6"}},
      {"memory: a write per card, then the end entry", Modelo::Nwl1, TipoLista::Habilitados, 5,
       {"255", "4294967294"}, {"W0000000000FF", "W0004FFFFFFFE", "W0008FFFFFFFF"}},
      {"memory: an empty list is the end entry", Modelo::Nwc1, TipoLista::Habilitados, 5, {}, {"W0000FFFFFFFF"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(c.lineas), c.tipo, c.modelo, c.digitos, d);
    EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
    EXPECT_EQ(d.comandos, c.comandos);
    EXPECT_TRUE(d.omitidas.empty());
  }
}

TEST(CardListSender, unsound_lines_and_the_cards_under_an_unreadable_header_do_not_go) {
  DestinoGrabado d;
  const V lineas = {"1", "12a4", "T2\x03", "2", "3", "T3", "4\x02", "5"};
  const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(lineas), TipoLista::Habilitados, Modelo::KoraXl, 5, d);
  EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
  EXPECT_EQ(r.tarjetas, 2);
  EXPECT_EQ(d.comandos, (V{"6", "500001", "X+T30000000005"}));
  ASSERT_EQ(d.omitidas.size(), 3u);
  EXPECT_EQ(d.omitidas[0].defecto, DefectoLinea::NoEsTarjeta);
  EXPECT_EQ(d.omitidas[0].numero, 2u);
  EXPECT_EQ(d.omitidas[1].defecto, DefectoLinea::EncabezadoIlegible);
  EXPECT_EQ(d.omitidas[1].numero, 3u);
  EXPECT_EQ(d.omitidas[2].defecto, DefectoLinea::CaracterDeControl);
  EXPECT_EQ(d.omitidas[2].numero, 7u);

  // A model that puts every card in table 0 reads no header: the cards
  // under an unreadable one go there too, and nothing is said of it.
  DestinoGrabado r57;
  const ResultadoEnvioLista t0 =
      EnviarListaAlReloj(ListaDeLineas({"TX", "25", "T1", "26"}), TipoLista::Habilitados, Modelo::R57, 5, r57);
  EXPECT_EQ(t0.tarjetas, 2);
  EXPECT_EQ(r57.comandos, (V{"X3T0", "X+T00000000025", "X+T00000000026", "WFFF027FF"}));
  EXPECT_TRUE(r57.omitidas.empty());

  // A list in memory holds no tables: a header is no card.
  DestinoGrabado nw;
  EnviarListaAlReloj(ListaDeLineas({"T1", "7"}), TipoLista::Habilitados, Modelo::Nwm1, 5, nw);
  EXPECT_EQ(nw.comandos, (V{"W000000000007", "W0004FFFFFFFF"}));
  ASSERT_EQ(nw.omitidas.size(), 1u);
  EXPECT_EQ(nw.omitidas[0].defecto, DefectoLinea::NoEsTarjeta);
}

// An entry in memory holds 4 bytes, and FFFFFFFF ends the list: a larger
// card cut to its entry would let another card in (123456789012 as
// 3197704724, 4294967296 as 0), and 4294967295 would end the list there.
// Such a card is left out and named; the cards after it still go.
TEST(CardListSender, a_card_a_list_in_memory_cannot_hold_is_left_out_and_named) {
  const V lineas = {"7",          "123456789012", "99999999999999999999", "4294967296",
                    "4294967295", "4294967294",   "00000000000000000000004294967294", "8"};
  for (const Modelo modelo : {Modelo::Nwl1, Modelo::Nwc1, Modelo::Nwm1}) {
    SCOPED_TRACE(NombreModelo(modelo));
    DestinoGrabado d;
    const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(lineas), TipoLista::Habilitados, modelo, 5, d);
    EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
    EXPECT_EQ(r.tarjetas, 4);
    EXPECT_EQ(d.comandos,
              (V{"W000000000007", "W0004FFFFFFFE", "W0008FFFFFFFE", "W000C00000008", "W0010FFFFFFFF"}));
    ASSERT_EQ(d.omitidas.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(d.omitidas[i].defecto, DefectoLinea::TarjetaMuyGrande);
      EXPECT_EQ(d.omitidas[i].numero, i + 2);
    }
  }
  // Said with the highest card such a list holds.
  EXPECT_NE(TextoLineaNoEnviada(DefectoLinea::TarjetaMuyGrande, "N.HAB", "2", kIdiomaEspanol)
                .find(std::to_string(kTarjetaMaximaEnMemoria)),
            std::string::npos);
  // A clock that takes commands keeps the card's last digits, as always.
  DestinoGrabado kora;
  EnviarListaAlReloj(ListaDeLineas({"123456789012"}), TipoLista::Habilitados, Modelo::Kora, 5, kora);
  EXPECT_EQ(kora.comandos, (V{"6", "589012"}));
  EXPECT_TRUE(kora.omitidas.empty());
}

// A file that holds lines none of which can go is no list: nothing is
// sent, not even the clear that would empty the clock's list, each line
// is said, and no pending mark is written (one there stays). The table
// headers alone of an emptied list of tables are all sound: that list is
// empty, and goes as the clear.
TEST(CardListSender, a_list_none_of_whose_lines_can_go_sends_nothing) {
  const struct {
    const char* caso;
    Modelo modelo;
    TipoLista tipo;
    V lineas;
    FinEnvioLista fin;
    V comandos;
    size_t omitidas;
  } casos[] = {
      {"memory: every card too big", Modelo::Nwl1, TipoLista::Habilitados, {"123456789012", "99999999999"},
       FinEnvioLista::NadaEnviable, {}, 2},
      {"memory: headers only", Modelo::Nwm1, TipoLista::Habilitados, {"T0", "T1"}, FinEnvioLista::NadaEnviable, {}, 2},
      {"comment lines", Modelo::Kora, TipoLista::Suspendidos, {"# suspendidas", "; planta"},
       FinEnvioLista::NadaEnviable, {}, 2},
      {"cards only under an unreadable header", Modelo::KoraXl, TipoLista::Habilitados, {"Tx", "25", "26"},
       FinEnvioLista::NadaEnviable, {}, 1},
      {"sound headers of an emptied list of tables", Modelo::KoraXl, TipoLista::Habilitados, {"T0", "T1", "T2", "T3"},
       FinEnvioLista::Enviada, {"6"}, 0},
      {"one card among comments goes", Modelo::Kora, TipoLista::Suspendidos, {"# suspendidas", "25"},
       FinEnvioLista::Enviada, {"3", "400025"}, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EntornoPrueba p;
    const MarcaEnvio marca{&p.entorno, "00123", "1^9600^01"};
    MarcarEnvioPendiente(marca, EnvioLista::Tarjetas, true);
    DestinoGrabado d;
    const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(c.lineas), c.tipo, c.modelo, 5, d, marca);
    EXPECT_EQ(r.fin, c.fin);
    EXPECT_EQ(d.comandos, c.comandos);
    EXPECT_EQ(d.omitidas.size(), c.omitidas);
    EXPECT_TRUE(d.pausas.empty() || c.fin == FinEnvioLista::Enviada) << "nothing waited for";
    EXPECT_EQ(EnvioPendiente(marca, EnvioLista::Tarjetas), c.fin == FinEnvioLista::NadaEnviable)
        << "the mark of an earlier send cut short stays";
  }
}

TEST(CardListSender, a_clock_in_memory_gets_as_many_cards_as_it_holds) {
  V lineas;
  for (int i = 1; i <= 60; ++i) lineas.push_back(std::to_string(i));
  DestinoGrabado d;
  const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(lineas), TipoLista::Habilitados, Modelo::Nwl1, 5, d);
  EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
  EXPECT_EQ(r.tarjetas, 50);
  EXPECT_EQ(r.sobrantes, 10);
  ASSERT_EQ(d.comandos.size(), 51u);
  EXPECT_EQ(d.comandos[49], "W00C400000032");
  EXPECT_EQ(d.comandos[50], "W00C8FFFFFFFF");
}

TEST(CardListSender, a_refused_command_or_the_operator_stops_the_send) {
  const V lineas = {"1", "2", "3"};
  const std::vector<prueba::EnvioCortado> casos = {
      {"the clear refused", Modelo::Kora, "6", 0, FinEnvioLista::SinAcuse, {"6"}},
      {"a card refused", Modelo::Kora, "500002", 0, FinEnvioLista::SinAcuse, {"6", "500001", "500002"}},
      {"the closing refused", Modelo::Px, "WFFF027FF", 0, FinEnvioLista::SinAcuse,
       {"X3", "50000000001", "50000000002", "50000000003", "WFFF027FF"}},
      {"the end entry refused", Modelo::Nwc1, "W000CFFFFFFFF", 0, FinEnvioLista::SinAcuse,
       {"W000000000001", "W000400000002", "W000800000003", "W000CFFFFFFFF"}},
      {"stopped after the first card", Modelo::Kora, "", 2, FinEnvioLista::Abortada, {"6", "500001"}},
      {"stopped in memory", Modelo::Nwc1, "", 1, FinEnvioLista::Abortada, {"W000000000001"}},
  };
  prueba::ProbarCortes(casos, [&](Modelo modelo, DestinoGrabado& d) {
    return EnviarListaAlReloj(ListaDeLineas(lineas), TipoLista::Habilitados, modelo, 5, d).fin;
  });
}

// An NW clock reads its list up to an end entry: a send cut short leaves
// the cards it took followed by what an older list left. The sender reads
// the memory after the cut and counts them, up to that list's end entry.
TEST(CardListSender, a_list_in_memory_cut_short_counts_the_cards_an_older_list_left_enabled) {
  V nuevas;
  for (int i = 1; i <= 8; ++i) nuevas.push_back(std::to_string(10000 + i));
  // Memory holding an older list of `cuantas` cards from 9001 on, then its
  // end entry, then zeros.
  const auto anterior = [](int cuantas) {
    return [cuantas](int64_t direccion) -> std::optional<std::string> {
      std::string hex;
      for (int64_t e = direccion / 4; e < direccion / 4 + 4; ++e)
        hex += e < cuantas ? EscrituraTarjetaNw(0, static_cast<uint32_t>(9001 + e)).substr(5)
               : e == cuantas ? "FFFFFFFF"
                              : "00000000";
      return hex;
    };
  };
  const struct {
    const char* caso;
    Modelo modelo;
    std::string rechazar;
    std::function<std::optional<std::string>(int64_t)> memoria;
    int64_t anteriores;
    std::optional<AvisoEnvio> aviso;
    std::vector<int64_t> lecturas;
  } casos[] = {
      {"refused at the fourth card over a list of 50", Modelo::Nwc1, "W000C00002714", anterior(50), 47,
       AvisoEnvio::ListaConAnteriores, {0x0C, 0x1C, 0x2C, 0x3C, 0x4C, 0x5C, 0x6C, 0x7C, 0x8C, 0x9C, 0xAC, 0xBC}},
      {"the memory not read", Modelo::Nwc1, "W000C00002714", nullptr, -1, AvisoEnvio::ListaQuizaConAnteriores,
       {0x0C}},
      {"an older list shorter than the cards taken", Modelo::Nwc1, "W000C00002714", anterior(3), 0, std::nullopt,
       {0x0C}},
      {"the end entry refused", Modelo::Nwc1, "W0020FFFFFFFF", anterior(12), 4, AvisoEnvio::ListaConAnteriores,
       {0x20, 0x30}},
      {"refused at the first card: the clock kept its list", Modelo::Nwc1, "W000000002711", anterior(50), 0,
       std::nullopt, {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0}},
      {"no end entry where a list of the model has one", Modelo::Nwl1, "W000C00002714", anterior(60), -1,
       AvisoEnvio::ListaQuizaConAnteriores, {0x0C, 0x1C, 0x2C, 0x3C, 0x4C, 0x5C, 0x6C, 0x7C, 0x8C, 0x9C, 0xAC, 0xBC}},
      {"whole", Modelo::Nwc1, "", anterior(50), 0, std::nullopt, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    DestinoGrabado d;
    d.rechazar = c.rechazar;
    d.memoria = c.memoria;
    const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas(nuevas), TipoLista::Habilitados, c.modelo, 5, d);
    EXPECT_EQ(r.fin, c.rechazar.empty() ? FinEnvioLista::Enviada : FinEnvioLista::SinAcuse);
    EXPECT_EQ(r.anteriores, c.anteriores);
    EXPECT_EQ(AvisoAnteriores(r), c.aviso);
    EXPECT_EQ(d.lecturas, c.lecturas);
  }
}

TEST(CardListSender, a_short_file_pauses_after_each_card_and_a_second_before_the_clear) {
  DestinoGrabado corto;
  EnviarListaAlReloj(ListaDeLineas({"1", "2"}), TipoLista::Habilitados, Modelo::Kora, 5, corto);
  EXPECT_EQ(corto.pausas, (std::vector<double>{1, 0.2, 0.2}));
  // 99 bytes pause, 100 do not.
  const std::string noventaYSiete(97, '1');
  DestinoGrabado justo;
  EnviarListaAlReloj(ListaDeLineas({noventaYSiete}), TipoLista::Habilitados, Modelo::Kora, 5, justo);
  EXPECT_EQ(justo.pausas, (std::vector<double>{1, 0.2}));
  DestinoGrabado largo;
  EnviarListaAlReloj(ListaDeLineas({noventaYSiete + "1"}), TipoLista::Habilitados, Modelo::Kora, 5, largo);
  EXPECT_EQ(largo.pausas, (std::vector<double>{1}));
}

// The clock's mark in the pending-sends file stands from before the first
// command until the list went whole: a send cut short at any point leaves
// it, for the next session to send the list whole.
TEST(CardListSender, a_send_is_marked_pending_until_the_list_went_whole) {
  const struct {
    const char* caso;
    std::string rechazar;
    size_t abortarTras;
    bool pendiente;
  } casos[] = {
      {"whole", "", 0, false},
      {"a card refused", "500002", 0, true},
      {"stopped after the first card", "", 2, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EntornoPrueba p;
    const MarcaEnvio marca{&p.entorno, "00123", "1^9600^01"};
    DestinoGrabado d;
    d.rechazar = c.rechazar;
    d.abortarTras = c.abortarTras;
    V marcadoAlEnviar;
    d.alEnviar = [&] {
      marcadoAlEnviar.push_back(EnvioPendiente(marca, EnvioLista::Tarjetas) ? "marca" : "sin marca");
    };
    const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas({"1", "2", "3"}), TipoLista::Habilitados,
                                                     Modelo::Kora, 5, d, marca);
    EXPECT_EQ(marcadoAlEnviar, V(d.comandos.size(), "marca"));
    EXPECT_EQ(EnvioPendiente(marca, EnvioLista::Tarjetas), c.pendiente);
    EXPECT_FALSE(EnvioPendiente(MarcaEnvio{&p.entorno, "00124", "1^9600^01"}, EnvioLista::Tarjetas))
        << "another clock's";
    EXPECT_FALSE(r.marca.noAnotada);
    EXPECT_FALSE(r.marca.noQuitada);
  }
  // A marks file that cannot be read is not rewritten: the send goes and
  // says its mark was not written.
  EntornoPrueba p;
  std::filesystem::create_directory(p.entorno.Archivo(kArchivoEnviosPendientes));
  DestinoGrabado d;
  const ResultadoEnvioLista r = EnviarListaAlReloj(ListaDeLineas({"1"}), TipoLista::Habilitados, Modelo::Kora, 5, d,
                                                   MarcaEnvio{&p.entorno, "00123", "1^9600^01"});
  EXPECT_EQ(r.fin, FinEnvioLista::Enviada);
  EXPECT_EQ(d.comandos, (V{"6", "500001"}));
  EXPECT_TRUE(r.marca.noAnotada);
  EXPECT_TRUE(r.marca.noQuitada);
}

TEST(CardListSender, a_name_says_the_kind_and_a_model_which_kinds_it_takes) {
  EXPECT_EQ(TipoListaEnviable("lista.hab"), TipoLista::Habilitados);
  EXPECT_EQ(TipoListaEnviable("C:\\listas\\L.Sus"), TipoLista::Suspendidos);
  EXPECT_FALSE(TipoListaEnviable("personas.shu"));
  EXPECT_FALSE(TipoListaEnviable("hab"));
  EXPECT_TRUE(TomaLista(Modelo::Kora, TipoLista::Suspendidos));
  EXPECT_TRUE(TomaLista(Modelo::Nwl1, TipoLista::Habilitados));
  EXPECT_FALSE(TomaLista(Modelo::Nwl1, TipoLista::Suspendidos));
}

}  // namespace
}  // namespace vw
