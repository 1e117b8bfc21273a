/*
 * Turns the checked options and typed values into the memory writes a clock receives. RecogerMenus
 * first folds the menus into VariablesParametros, reading the previous sensor and reader values
 * for the bits it keeps, so those must already hold the decoded block. ArmarComandosAplicar then
 * splits the values into bytes and builds the "W" commands, taking the card format from
 * CodificarFormato. It makes its checks before building the first command, so a refusal leaves the
 * command list empty.
 */
#include "parameters/parameter_encoding.h"

#include "link/memory.h"
#include "parameters/parameter_block.h"
#include "platform/runtime.h"

namespace vw {

namespace {

int BitSi(bool marcado, int valor) { return marcado ? valor : 0; }

// Bits 0-7 are the uses, bit 8 the fingerprint, and bits 9-15 come from the previous value. With
// 0x0400 before, the first two uses and the fingerprint marked, the result is 0x0503, later
// written as bytes 03 and 05.
int Usos(int previo, const std::array<Item, 8>& usos, const Item& huella) {
  int v = previo & 0xFE00;
  for (int n = 0; n < 8; ++n) v |= BitSi(usos[static_cast<size_t>(n)].marcado, 1 << n);
  return v | BitSi(huella.marcado, 256);
}

std::string Direccion(char prefijo, int offset) { return std::string(1, prefijo) + Right("00" + Hex(offset), 3); }

}  // namespace

void RecogerMenus(const MenusParametros& m, VariablesParametros& v) {
  // The first marked type wins, and with no mark the previous character stays. Index 11 is tested
  // apart and overrides the others.
  for (size_t i = 0; i <= 10; ++i) {
    if (!m.CardType[i].marcado) continue;
    v.TipoLector = std::string(1, kCaracteresTipoTarjeta[i]);
    break;
  }
  if (m.CardType[11].marcado) v.TipoLector = "x";

  // Rebuilt from zero, so bits without a menu here are dropped. Anti-passback with exits only
  // gives 4 | 3 = 7; entries win if both are marked.
  v.OpcionesGenerales = BitSi(m.Abrepuerta.marcado, 16) + BitSi(m.AntiPassBack.marcado, 4) +
                        BitSi(m.regisuspe.marcado, 64);
  if (m.dentrada.marcado) v.OpcionesGenerales |= 1;
  else if (m.dsalida.marcado) v.OpcionesGenerales |= 3;

  // Bits 1 and 2 are not the menus' to change. The modem bit goes out
  // clear: the window has no write for the modem option or its ring count.
  v.Sensores &= 0x06;
  v.ModoTeclas = 0;
  // An unused sensor adds nothing, even if its contact or door-bell item is marked. The additions
  // cannot carry, because the mask above cleared their bits.
  if (m.UsoSens1[0].marcado) {
    v.Sensores += 1 + BitSi(m.S1NA.marcado, 32);
    v.ModoTeclas += BitSi(m.UsoSens1[1].marcado, 128);
  }
  if (m.UsoSens2[0].marcado) {
    v.Sensores += 16 + BitSi(m.S2NA.marcado, 64);
    v.ModoTeclas += BitSi(m.UsoSens2[1].marcado, 64);
  }
  // The sense is inverted: a bit is set when keyboard entry is off. With only F2 unmarked, this
  // adds 2.
  for (int n = 0; n < 4; ++n)
    if (!m.fn_xtoc[static_cast<size_t>(n)].marcado) v.ModoTeclas |= 1 << n;

  v.UsoLector1 = Usos(v.UsoLector1, m.menulec1, m.Huella1);
  v.UsoLector2 = Usos(v.UsoLector2, m.menulec2, m.Huella2);

  v.TeclasImpresora = 0;
  for (int n = 0; n < 4; ++n) v.TeclasImpresora |= BitSi(m.funcion_hab[static_cast<size_t>(n)].marcado, 1 << n);
  if (m.prnticketCIT.marcado) v.TeclasImpresora += 16;
  // 80 is bits 4 and 6, and the other ticket is bit 4 alone, so the sums need at most one of the
  // two marked.
  if (m.prnticketEPS.marcado) v.TeclasImpresora += 80;
  v.TeclasImpresora += BitSi(m.mcomedor.marcado, 128);
}

// Halves go to the even number: 2.5 gives "02" and 3.5 gives "04". Values over 255 lose their high
// digits, 300 giving "2C", so callers split or check larger ones first.
std::string ByteHex(double valor) { return Right("0" + Hex(RedondeoBancario(valor)), 2); }

int DigitosDeMascara(std::string_view mascara) {
  int digitos = 3;
  for (int n = 3; n <= 12; ++n) {
    if (InStr(mascara, std::string(static_cast<size_t>(n), '*')) == 0) break;
    digitos = n;
  }
  return digitos;
}

// "__AB*****" gives literal "AB" of length 2 at place 2, 5 digits from place 4 and mask length 9.
// Places count from 0, while InStr counts from 1. Only the first literal is taken.
FormatoCodificado CodificarFormato(std::string_view mascara) {
  FormatoCodificado f;
  const int64_t tarjeta = InStr(mascara, "***");
  f.posicionTarjeta = tarjeta > 0 ? static_cast<int>(tarjeta - 1) : 0;
  f.digitos = DigitosDeMascara(mascara);
  f.largoMascara = static_cast<int>(mascara.size());
  size_t inicio = 0;
  while (inicio < mascara.size() && (mascara[inicio] == '*' || mascara[inicio] == '_')) ++inicio;
  if (inicio == mascara.size()) return f;
  size_t fin = inicio;
  while (fin < mascara.size() && mascara[fin] != '*' && mascara[fin] != '_') ++fin;
  // A literal that runs to the end of the mask has no length.
  if (fin == mascara.size()) {
    f.posicionLiteral = static_cast<int>(inicio);
    return f;
  }
  f.posicionLiteral = static_cast<int>(inicio);
  f.literal = std::string(mascara.substr(inicio, fin - inicio));
  f.largoLiteral = static_cast<int>(f.literal.size());
  return f;
}

std::string NormalizarDisplay(std::string_view texto) {
  std::string t(texto);
  // Ten characters get 5 blanks in front. The guard also keeps the unsigned subtraction from
  // wrapping on long texts, and a text already at 20 passes unchanged.
  if (t.size() < 19) t = Space(static_cast<int64_t>((20 - t.size()) / 2)) + t;
  t.resize(20, ' ');
  return t;
}

ComandosAplicar ArmarComandosAplicar(const VariablesParametros& v, const std::string& tarjetaBorrado,
                                     Modelo modelo) {
  using namespace byte_parametro;
  ComandosAplicar r;
  const RasgosParametrizacion& p = Parametrizacion(modelo);
  const char pre = p.prefijoArea;
  if (pre == '\0') {
    r.error = ErrorAplicar::SinArea;
    return r;
  }
  const FormatoCodificado f = CodificarFormato(v.FormatoTarjeta);
  // Set before the checks, so a refused mask or card still reports its digits.
  r.digitosTarjeta = f.digitos;
  if (f.largoLiteral > LargoMaximoLiteral) {
    r.error = ErrorAplicar::LiteralLargo;
    r.detalle = f.literal;
    return r;
  }
  if (f.largoMascara > 255) {
    r.error = ErrorAplicar::MascaraLarga;
    r.detalle = v.FormatoTarjeta;
    return r;
  }
  // The special cards, each as three bytes low first.
  const std::string* tarjetas[4] = {&v.TarjetaAltasBajas, &tarjetaBorrado, &v.TarjetaSupervisor,
                                    &v.TarjetaEnrolador};
  std::string bytesTarjeta[4];
  for (int t = 0; t < 4; ++t) {
    // An offset of 0 marks a card the model does not have. An empty card produces no write.
    if (p.tarjetasEspeciales[t] == 0 || tarjetas[t]->empty()) continue;
    const double n = Int(Val(*tarjetas[t]));
    // Checked while still a double, before the conversion to an integer and the cut to six digits
    // could hide an excess.
    if (n < 0 || n > kTarjetaEspecialMaxima) {
      r.error = ErrorAplicar::TarjetaGrande;
      r.detalle = *tarjetas[t];
      return r;
    }
    // Card 1000 is 0003E8 in six digits and goes out as "E80300".
    const std::string h = Right("00000" + Hex(static_cast<int64_t>(n)), 6);
    bytesTarjeta[t] = h.substr(4, 2) + h.substr(2, 2) + h.substr(0, 2);
  }

  auto w = [&](const std::string& direccion, const std::string& datos) {
    r.comandos.push_back("W" + direccion + datos);
  };
  if (!v.TipoLector.empty()) w(Direccion(pre, TipoTarjeta), HexDeBytes(v.TipoLector.substr(0, 1)));
  w(Direccion(pre, Opciones), ByteHex(v.OpcionesGenerales));
  w(Direccion(pre, Sensores), ByteHex(v.Sensores));
  w(Direccion(pre, UsoLector1), ByteHex(v.UsoLector1 % 256));
  w(Direccion(pre, UsoLector2), ByteHex(v.UsoLector2 % 256));
  // One write covers the adjacent bytes 48 and 49, the high halves of both readers' uses.
  if (p.areaExtendida) w(Direccion(pre, AltoLector1), ByteHex(v.UsoLector1 / 256) + ByteHex(v.UsoLector2 / 256));
  if (p.escribeAbrepuerta) w(Direccion(pre, p.byteAbrepuerta), ByteHex(v.TiempoAbrepuerta * 2));
  if (p.areaExtendida) {
    w(Direccion(pre, Cacheo), ByteHex(v.CacheoBloque));
    w(Direccion(pre, PuertaAbierta), ByteHex(v.TiempoPuertaAbierta * 2));
  }
  w(Direccion(pre, TeclasImpresora), ByteHex(v.TeclasImpresora));
  w(Direccion(pre, Display), HexDeBytes(NormalizarDisplay(v.TextoDisplay)));
  w(Direccion(pre, LargoLiteral), ByteHex(f.largoLiteral) + ByteHex(f.posicionLiteral) + ByteHex(f.digitos) +
                                      ByteHex(f.posicionTarjeta) + ByteHex(f.largoMascara));
  // Without a literal no text is written; the length byte sent just before is then 0.
  if (f.largoLiteral > 0) w(Direccion(pre, Literal), HexDeBytes(f.literal));
  for (int t = 0; t < 4; ++t)
    if (!bytesTarjeta[t].empty()) w(Direccion(pre, p.tarjetasEspeciales[t]), bytesTarjeta[t]);
  return r;
}

}  // namespace vw
