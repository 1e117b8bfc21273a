#include "parameters/parameter_block.h"

#include <algorithm>

#include "link/memory.h"
#include "platform/cp1252.h"
#include "platform/hex_digits.h"

namespace vw {

namespace {

bool Bit(int valor, int n) { return (valor >> n) & 1; }

int Le(std::string_view hex, int k, int bytes) {
  int v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v * 256 + ByteBloque(hex, k + i);
  return v;
}

// A field of the special cards covers this byte: on such a model the byte
// is part of a card number and says nothing else.
bool CubiertoPorTarjeta(Modelo modelo, int byte) {
  for (int o : Parametrizacion(modelo).tarjetasEspeciales)
    if (o != 0 && byte >= o && byte < o + 4) return true;
  return false;
}

void Lector(int uso, std::array<Item, 8>& usos, Item& huella, bool huellaDigital, int& resultado) {
  for (int n = 0; n < 8; ++n) usos[static_cast<size_t>(n)].marcado = Bit(uso, n);
  huella.marcado = Bit(uso, 8);
  if (huella.marcado && huellaDigital) uso |= 512;
  resultado = uso;
}

}  // namespace

MenusParametros MenusParametros::Diseno() {
  MenusParametros m;
  m.CardType[2].marcado = true;
  for (int n = 0; n < 4; ++n) {
    m.menulec1[static_cast<size_t>(n)].marcado = true;
    m.menulec2[static_cast<size_t>(n)].marcado = true;
    m.funcion_hab[static_cast<size_t>(n)].marcado = true;
    m.fn_xtoc[static_cast<size_t>(n)].marcado = true;
  }
  m.UsoSens1[0].marcado = true;
  m.UsoSens2[0].marcado = true;
  m.S1NA.marcado = true;
  m.S2NA.marcado = true;
  m.prnticketEPS.marcado = true;
  return m;
}

int ByteBloque(std::string_view hex, int k) {
  if (k < 0) return 0;
  const int b = ByteDeHex(hex, static_cast<std::size_t>(2 * k));
  return b < 0 ? 0 : b;
}

int TotalHabilitados(std::string_view hex) {
  return Bit(ByteBloque(hex, byte_parametro::Opciones), 4) ? 5000 : 2000;
}

std::vector<int> TamanosTablas(int total, int tabla1, int tabla2) {
  std::vector<int> t;
  const int paso = total == 5000 ? 1000 : 500;
  for (int n = 0; n <= total; n += paso) t.push_back(n);
  for (int n : {tabla1, tabla2})
    if (n >= 0 && std::find(t.begin(), t.end(), n) == t.end()) t.push_back(n);
  std::sort(t.begin(), t.end());
  return t;
}

void HabilitarMenus(Modelo modelo, MenusParametros& m) {
  m.Misce = true;
  if (Rasgos(modelo).nw) {
    for (auto& i : m.fn_xtoc) i.habilitado = false;
    for (auto& i : m.funcion_hab) i.habilitado = false;
    m.Modulos = m.Tecnico = true;
    m.Lectores = m.menuSensores = m.Tarjeta = m.Display = m.Aplicar = false;
    for (Item* i : {&m.AntiPassBack, &m.dentrada, &m.dsalida, &m.regisuspe, &m.mcomedor, &m.modem, &m.tipoprn,
                    &m.tfuncion})
      i->habilitado = false;
    return;
  }
  const RasgosParametrizacion& p = Parametrizacion(modelo);
  if (p.prefijoArea == '\0') return;
  m.Modulos = m.Lectores = m.menuSensores = m.Tarjeta = m.Display = m.Aplicar = m.Tecnico = true;
  for (Item* i : {&m.AntiPassBack, &m.dentrada, &m.dsalida, &m.regisuspe, &m.tipoprn, &m.tfuncion})
    i->habilitado = true;
  m.mcomedor.habilitado = p.comedor;
}

std::string ImagenTarjeta(int largoImagen, std::string_view literal, int posicionLiteral, int digitos,
                          int posicionTarjeta) {
  std::string imagen(static_cast<size_t>(largoImagen < 0 ? 0 : largoImagen), '_');
  auto poner = [&](int desde, std::string_view texto) {
    for (size_t i = 0; i < texto.size(); ++i) {
      const size_t p = static_cast<size_t>(desde) + i;
      if (desde < 0 || p >= imagen.size()) break;
      imagen[p] = texto[i];
    }
  };
  if (!literal.empty()) poner(posicionLiteral, literal);
  if (digitos > 0) poner(posicionTarjeta, std::string(static_cast<size_t>(digitos), '*'));
  return imagen;
}

bool DecodificarBloque(std::string_view hexOriginal, Modelo modelo, int totalHabilitados, MenusParametros& m,
                       VariablesParametros& v, int& digitosTarjeta, std::string& tarjetaBorrado) {
  using namespace byte_parametro;
  const RasgosParametrizacion& p = Parametrizacion(modelo);
  if (Rasgos(modelo).nw) {
    // The door-opener time is the only value of the NW block kept here.
    if (!hexOriginal.empty() && EsHex(hexOriginal))
      v.TiempoAbrepuerta = ByteBloque(hexOriginal, 0x10 + kByteAbrepuertaNw) / 2.0;
    return false;
  }
  if (p.prefijoArea == '\0' || hexOriginal.empty()) return false;
  const std::string hex = UCase(hexOriginal);
  if (!EsHex(hex)) return false;
  auto b = [&](int k) { return ByteBloque(hex, k); };

  // General flags.
  v.OpcionesGenerales = b(Opciones);
  for (auto& i : m.funcion_hab) i.habilitado = true;
  switch (v.OpcionesGenerales & 3) {
    case 0:
      m.dentrada.marcado = m.dsalida.marcado = false;
      break;
    case 1:
      m.dentrada.marcado = true;
      m.dsalida.marcado = false;
      break;
    case 3:
      m.dentrada.marcado = false;
      m.dsalida.marcado = true;
      break;
    default:
      break;
  }
  m.AntiPassBack.marcado = Bit(v.OpcionesGenerales, 2);
  m.Abrepuerta.marcado = Bit(v.OpcionesGenerales, 4);
  m.regisuspe.marcado = Bit(v.OpcionesGenerales, 6);

  // Card type.
  v.TipoLector = std::string(1, static_cast<char>(b(TipoTarjeta)));
  for (auto& i : m.CardType) i.marcado = false;
  const auto tipo = kCaracteresTipoTarjeta.find(v.TipoLector[0]);
  if (tipo == std::string_view::npos) v.TipoLector.clear();
  else m.CardType[tipo].marcado = true;

  // Readers: the high bytes only where no special card sits on them.
  const bool huellaDigital = m.CardType[10].marcado;
  const int alto1 = CubiertoPorTarjeta(modelo, AltoLector1) ? 0 : b(AltoLector1);
  const int alto2 = CubiertoPorTarjeta(modelo, AltoLector2) ? 0 : b(AltoLector2);
  Lector(b(UsoLector1) + 256 * alto1, m.menulec1, m.Huella1, huellaDigital, v.UsoLector1);
  Lector(b(UsoLector2) + 256 * alto2, m.menulec2, m.Huella2, huellaDigital, v.UsoLector2);

  // Keys, printer, canteen.
  v.TeclasImpresora = b(TeclasImpresora);
  for (int n = 0; n < 4; ++n) m.funcion_hab[static_cast<size_t>(n)].marcado = Bit(v.TeclasImpresora, n);
  auto impresora = [&](Item& elegida) {
    for (Item* i : {&m.prnticketEPS, &m.prnticketCIT, &m.prnlinea}) i->marcado = i == &elegida;
  };
  if (Bit(v.TeclasImpresora, 4)) impresora(m.prnticketCIT);
  if (Bit(v.TeclasImpresora, 6)) impresora(m.prnticketEPS);
  if (!Bit(v.TeclasImpresora, 4) && !Bit(v.TeclasImpresora, 6)) impresora(m.prnlinea);
  m.mcomedor.marcado = Bit(v.TeclasImpresora, 7);

  // Function-key entry.
  if (!p.teclasYSensores) {
    v.ModoTeclas = 0;
    for (auto& i : m.fn_xtoc) i = Item{false, false};
  } else {
    for (auto& i : m.fn_xtoc) i.habilitado = true;
    v.ModoTeclas = b(ModoTeclas);
    for (size_t i = 0; i < 4; ++i) {
      Item& teclado = m.fn_xtoc[i];
      Item& tarjeta = m.fn_xtoc[i + 4];
      if (m.funcion_hab[i].marcado) {
        const bool porTarjeta = Bit(v.ModoTeclas, static_cast<int>(i));
        teclado = Item{!porTarjeta, true};
        tarjeta = Item{porTarjeta, true};
      } else {
        teclado.habilitado = tarjeta.habilitado = false;
      }
    }
    v.CacheoBloque = b(Cacheo);
  }

  // Sensors.
  v.Sensores = b(Sensores);
  m.modem.marcado = Bit(v.Sensores, 7);
  if (p.teclasYSensores) {
    for (Item* i : {&m.S1NA, &m.S1NC, &m.S2NA, &m.S2NC, &m.UsoSens1[0], &m.UsoSens1[1], &m.UsoSens2[0],
                    &m.UsoSens2[1]})
      i->marcado = false;
    if (Bit(v.Sensores, 0)) {
      m.UsoSens1[0].marcado = true;
      (Bit(v.Sensores, 5) ? m.S1NA : m.S1NC).marcado = true;
      m.UsoSens1[1].marcado = Bit(v.ModoTeclas, 7);
    }
    if (Bit(v.Sensores, 4)) {
      m.UsoSens2[0].marcado = true;
      (Bit(v.Sensores, 6) ? m.S2NA : m.S2NC).marcado = true;
      m.UsoSens2[1].marcado = Bit(v.ModoTeclas, 6);
    }
  }

  // Special cards.
  std::string* variables[4] = {&v.TarjetaAltasBajas, &tarjetaBorrado, &v.TarjetaSupervisor,
                               &v.TarjetaEnrolador};
  for (int t = 0; t < 4; ++t) {
    variables[t]->clear();
    const int o = p.tarjetasEspeciales[t];
    if (o == 0) continue;
    *variables[t] = std::to_string(Le(hex, o, 3));
    m.valorEspecial[static_cast<size_t>(t)] = *variables[t];
  }

  // Door times.
  if (p.byteAbrepuerta != 0) v.TiempoAbrepuerta = b(p.byteAbrepuerta) / 2.0;
  if (p.teclasYSensores && !CubiertoPorTarjeta(modelo, PuertaAbierta))
    v.TiempoPuertaAbierta = b(PuertaAbierta) / 2.0;

  // Display text.
  v.TextoDisplay.clear();
  for (int k = Display; k < Display + LargoDisplay; ++k) v.TextoDisplay += static_cast<char>(b(k));

  // Card format.
  std::string literal;
  for (int k = Literal; k < Literal + LargoMaximoLiteral; ++k) literal += static_cast<char>(b(k));
  const int largoLiteral = b(LargoLiteral);
  digitosTarjeta = b(LargoLiteral + 2);
  v.FormatoTarjeta = ImagenTarjeta(b(LargoLiteral + 4), literal.substr(0, static_cast<size_t>(std::min(largoLiteral, 16))),
                                   b(LargoLiteral + 1), digitosTarjeta, b(LargoLiteral + 3));

  // Double table, where no card sits on its bytes.
  if (b(MarcaDobleTabla) == 0x55 && !CubiertoPorTarjeta(modelo, Tabla1) &&
      !CubiertoPorTarjeta(modelo, MarcaDobleTabla)) {
    m.DobleTH.marcado = true;
    const int lectores[3] = {0x41, 0x43, 0x45};
    for (size_t l = 0; l < 3; ++l) {
      m.tablaLector[l][0] = Bit(b(lectores[l]), 2);
      m.tablaLector[l][1] = Bit(b(lectores[l]), 3);
    }
    m.tabla1 = Le(hex, Tabla1, 2);
    m.tabla2 = std::max(0, totalHabilitados - m.tabla1);
  }
  return true;
}

}  // namespace vw
