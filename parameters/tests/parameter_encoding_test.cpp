// The writes "Aplicar" sends and the encodings behind them, from the
// examples of the applying rules.
#include <gtest/gtest.h>

#include "parameters/parameter_block.h"
#include "parameters/parameter_encoding.h"

namespace vw {
namespace {

// A command is one letter, four characters of address and then the data, so "W901805" gives
// "9018". Comparing addresses alone keeps the order tests free of the encoded values.
std::vector<std::string> Direcciones(const std::vector<std::string>& comandos) {
  std::vector<std::string> d;
  for (const auto& c : comandos) d.push_back(c.substr(1, 4));
  return d;
}

// Fills the values whose commands are left out when empty, the card type and the special cards, so
// that the order tests see each model's complete list.
VariablesParametros ConTodo() {
  VariablesParametros v;
  v.TipoLector = "1";
  v.FormatoTarjeta = "AB***";
  v.TextoDisplay = "HOLA";
  v.TarjetaAltasBajas = v.TarjetaSupervisor = v.TarjetaEnrolador = "12345";
  return v;
}

// The first character of the address goes with the model: 9 for VORN and VRN8, A for KORA. The
// KORA gets no special cards although the values hold them. The "7" passed in is what adds the
// VORN's last command, 901C; with an empty text there it is not sent.
TEST(Aplicar, order_of_the_addresses_by_model) {
  const VariablesParametros v = ConTodo();
  EXPECT_EQ(Direcciones(ArmarComandosAplicar(v, "7", Modelo::Vorn).comandos),
            (std::vector<std::string>{"9006", "9001", "9007", "9020", "9021", "9048", "9018", "9000", "904A",
                                      "902D", "9050", "9028", "9030", "9012", "9015", "9019", "901C"}));
  EXPECT_EQ(Direcciones(ArmarComandosAplicar(v, "7", Modelo::Kora).comandos),
            (std::vector<std::string>{"A006", "A001", "A007", "A020", "A021", "A026", "A02D", "A050", "A028",
                                      "A030"}));
  EXPECT_EQ(Direcciones(ArmarComandosAplicar(v, "7", Modelo::Vrn8).comandos),
            (std::vector<std::string>{"9006", "9001", "9007", "9020", "9021", "902D", "9050", "9028", "9030",
                                      "9040", "9044", "9048", "904C"}));
  EXPECT_EQ(ArmarComandosAplicar(v, "7", Modelo::Nwc1).error, ErrorAplicar::SinArea);
  EXPECT_EQ(ArmarComandosAplicar(v, "7", Modelo::Ninguno).comandos.size(), 0u);
}

TEST(Aplicar, encodings_of_the_values) {
  VariablesParametros v = ConTodo();
  // The reader's value is split over two addresses. The low byte FF goes to 9020, and 256 + 512
  // goes to 9048 as the two lowest bits, 03.
  v.UsoLector1 = 0xFF + 256 + 512;
  // Times are sent in half seconds: 2.5 becomes 05, and 127.5 becomes 255, the largest a byte can
  // hold.
  v.TiempoAbrepuerta = 2.5;
  v.TiempoPuertaAbierta = 127.5;
  v.CacheoBloque = 100;
  // The indexes below follow the VORN order checked in the test above; an address added or moved
  // there shifts them.
  const auto c = ArmarComandosAplicar(v, "", Modelo::Vorn).comandos;
  EXPECT_EQ(c[0], "W900631");
  EXPECT_EQ(c[3], "W9020FF");
  EXPECT_EQ(c[5], "W90480300");
  EXPECT_EQ(c[6], "W901805");
  EXPECT_EQ(c[7], "W900064");
  EXPECT_EQ(c[8], "W904AFF");
  // Twenty characters as hex: HOLA is 48 4F 4C 41, with eight blanks (20) on each side.
  EXPECT_EQ(c[10], "W9050" + std::string("2020202020202020") + "484F4C41" + "2020202020202020");
  // "AB***" as five bytes: literal length 2 at place 0, 3 digits at place 2, image length 5.
  EXPECT_EQ(c[11], "W90280200030205");
  EXPECT_EQ(c[12], "W90304142");
  EXPECT_EQ(c[13], "W9012393000");  // 12345 low byte first
  // An empty special card sends nothing for it.
  EXPECT_EQ(c.size(), 16u);
}

TEST(Aplicar, card_type_characters) {
  for (const auto& [tipo, dato] : std::vector<std::pair<std::string, std::string>>{{"5", "35"}, {"0", "30"}, {"x", "78"}, {"E", "45"}}) {
    VariablesParametros v;
    v.TipoLector = tipo;
    v.FormatoTarjeta = "*****";
    EXPECT_EQ(ArmarComandosAplicar(v, "", Modelo::Kora).comandos[0], "WA006" + dato);
  }
  // Without a card type its command is left out, so the list starts at the next address, A001.
  VariablesParametros sinTipo;
  sinTipo.FormatoTarjeta = "*****";
  EXPECT_EQ(ArmarComandosAplicar(sinTipo, "", Modelo::Kora).comandos[0].substr(0, 5), "WA001");
}

TEST(Aplicar, card_format_masks) {
  struct Caso {
    std::string mascara;
    int largo, posicion, digitos, tarjeta, imagen;
    std::string literal;
  };
  // CodificarFormato undoes what ImagenTarjeta draws. In "__X_**********" the literal X is at
  // place 2 with length 1, ten digits start at place 4, and the image is 14 long. Blanks belong
  // neither to the literal nor to the digits, and a mask without a literal gives place 0 for it.
  for (const Caso& c : {Caso{"_____*****", 0, 0, 5, 5, 10, ""}, Caso{"AB***", 2, 0, 3, 2, 5, "AB"},
                        Caso{"*****AB", 0, 5, 5, 0, 7, ""}, Caso{"__X_**********", 1, 2, 10, 4, 14, "X"}}) {
    const FormatoCodificado f = CodificarFormato(c.mascara);
    EXPECT_EQ(f.largoLiteral, c.largo) << c.mascara;
    EXPECT_EQ(f.posicionLiteral, c.posicion) << c.mascara;
    EXPECT_EQ(f.digitos, c.digitos) << c.mascara;
    EXPECT_EQ(f.posicionTarjeta, c.tarjeta) << c.mascara;
    EXPECT_EQ(f.largoMascara, c.imagen) << c.mascara;
    EXPECT_EQ(f.literal, c.literal) << c.mascara;
  }
}

TEST(Aplicar, refuses_what_the_area_cannot_hold) {
  VariablesParametros v;
  v.FormatoTarjeta = "ABCDEFGHIJKLMNOPQ*****";  // a literal of 17
  EXPECT_EQ(ArmarComandosAplicar(v, "", Modelo::Vorn).error, ErrorAplicar::LiteralLargo);
  v.FormatoTarjeta = "ABCDEFGHIJKLMNOP*****";  // 16 fit
  EXPECT_EQ(ArmarComandosAplicar(v, "", Modelo::Vorn).error, ErrorAplicar::Ninguno);
  v.TarjetaSupervisor = "16777216";  // past three bytes
  const ComandosAplicar c = ArmarComandosAplicar(v, "", Modelo::Vorn);
  EXPECT_EQ(c.error, ErrorAplicar::TarjetaGrande);
  // 16777216 is 2^24, one more than three bytes can hold. On an error the list comes back empty,
  // so no half of the settings can be sent.
  EXPECT_TRUE(c.comandos.empty());
}

TEST(Aplicar, display_characters_keep_two_digits) {
  VariablesParametros v;
  v.FormatoTarjeta = "*****";
  // A character below 16 must still take two digits, 05 and not 5, or the rest of the text would
  // be read shifted by one digit. The text is exactly 20 long, so no padding is added.
  v.TextoDisplay = std::string("A\x05") + std::string(18, 'B');
  const auto c = ArmarComandosAplicar(v, "", Modelo::Kora).comandos;
  std::string esperado = "WA050" "4105";
  for (int i = 0; i < 18; ++i) esperado += "42";
  // The display is the KORA's eighth address, but with no card type set the first command is
  // missing and everything moves up by one.
  EXPECT_EQ(c[6], esperado);
}

TEST(Recoger, the_menus_give_the_bytes) {
  MenusParametros m = MenusParametros::Diseno();
  VariablesParametros v;
  // Of these starting bits only 0x06 gets through RecogerMenus. The bits the menus own are built
  // again from the marks, so the old 0x08 does not stay.
  v.Sensores = 0x80 | 0x06 | 0x08;  // modem, bits 1-2, and a bit the menus own
  v.UsoLector1 = 512;
  m.dsalida.marcado = true;
  for (auto& i : m.menulec1) i.marcado = true;
  m.Huella1.marcado = true;
  m.UsoSens2[0].marcado = false;
  m.UsoSens1[1].marcado = true;
  m.fn_xtoc[2].marcado = false;  // F3 by card
  m.mcomedor.marcado = true;
  RecogerMenus(m, v);
  EXPECT_EQ(v.TipoLector, "2");
  EXPECT_EQ(v.OpcionesGenerales, 3);
  EXPECT_EQ(v.Sensores, 0x06 | 1 | 32);  // the modem bit goes out clear
  // F3 is the third key, so it sets bit 4; the 128 goes out beside it.
  EXPECT_EQ(v.ModoTeclas, 128 | 4);
  // The eight reader items make 0xFF and Huella1 adds 256. The 512 comes from no mark here but is
  // carried over from the value held before.
  EXPECT_EQ(v.UsoLector1, 0xFF | 256 | 512);
  // 0x0F is the four function keys enabled and 0x50 the serial printer, the same bits the decoding
  // reads from byte 2D.
  EXPECT_EQ(v.TeclasImpresora, 0x0F | 0x50 | 0x80);
  // The old printer and card type are unmarked by hand before the new ones are read, so that two
  // choices do not compete.
  m.prnticketEPS.marcado = false;
  m.prnticketCIT.marcado = true;
  m.CardType[2].marcado = false;
  m.CardType[11].marcado = true;
  RecogerMenus(m, v);
  EXPECT_EQ(v.TeclasImpresora & 0x50, 0x10);
  EXPECT_EQ(v.TipoLector, "x");
}

TEST(Aplicar, helpers) {
  // ByteHex drops the fraction, so a time in half seconds must be doubled before it gets here.
  EXPECT_EQ(ByteHex(2.5), "02");
  EXPECT_EQ(ByteHex(255), "FF");
  EXPECT_EQ(NormalizarDisplay("HOLA"), "        HOLA        ");
  // When the blanks cannot be shared evenly the extra one goes to the right.
  EXPECT_EQ(NormalizarDisplay(std::string(19, 'X')), std::string(19, 'X') + " ");
  EXPECT_EQ(DigitosDeMascara("_____*****"), 5);
  // Two stars still count as 3, the same minimum that MascaraValida asks for.
  EXPECT_EQ(DigitosDeMascara("**"), 3);
}

}  // namespace
}  // namespace vw
