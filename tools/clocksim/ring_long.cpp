/*
 * Packs punches into four-byte records in which a punch stores the minutes since the one before
 * it. Each punch becomes a group: a time record if needed, a code record if needed, then its card
 * record or records. Groups go in whole or not at all, and the first that does not fit ends the
 * writing.
 */
#include "tools/clocksim/punch_ring.h"

#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

void Registro(std::string& datos, int b0, int b1, int b2, int b3) {
  datos += static_cast<char>(b0 & 0xFF);
  datos += static_cast<char>(b1 & 0xFF);
  datos += static_cast<char>(b2 & 0xFF);
  datos += static_cast<char>(b3 & 0xFF);
}

// The high nibble of a punch record when the code is one the record can
// carry by itself ("20" to "29"), or -1 when a code record must come first.
int NibbleDeCodigo(const std::string& codigo) {
  if (codigo.size() == 2 && codigo[0] == '2' && codigo[1] >= '0' && codigo[1] <= '9')
    return codigo[1] - '0';
  return -1;
}

}  // namespace

AnilloEscrito EscribirAnilloLargo(const PedidoAnillo& pedido) {
  AnilloEscrito anillo;
  const auto& fichadas = *pedido.fichadas;
  anillo.mes = fichadas.empty() ? pedido.mesActual : fichadas.front().mes;
  anillo.contador = fichadas.empty() ? 0 : MinutoDelMes(fichadas.front());
  // Below four bytes the limit is 0, because the unsigned subtraction would wrap.
  const size_t limite = pedido.sinHueco ? pedido.capacidad : pedido.capacidad >= 4 ? pedido.capacidad - 4 : 0;

  int mes = anillo.mes;
  int contador = anillo.contador;
  const auto registros = RegistrosDeFichadas(fichadas, pedido.formato);
  for (size_t i = 0; i < fichadas.size(); ++i) {
    const Fichada& f = fichadas[i];
    std::string grupo;
    int delta = MinutoDelMes(f) - contador;
    int mesGrupo = mes;
    // The gap must fit one byte: from minute 100 to 400 it is 300, so a time record 0x90 0x01 0xFF
    // goes first and the punch carries 0.
    if (f.mes != mes || delta < 0 || delta > 255) {
      const int minuto = MinutoDelMes(f);
      Registro(grupo, minuto & 0xFF, minuto >> 8, 0xFF, Bcd(f.mes));
      mesGrupo = f.mes;
      delta = 0;
    }
    for (const auto& r : registros) {
      if (r.fichada != i) continue;
      int nibble = NibbleDeCodigo(r.codigo);
      if (nibble < 0) {
        Registro(grupo, r.codigo[0], r.codigo.size() > 1 ? r.codigo[1] : ' ', 0xF2, 0);
        nibble = 0;
      }
      const uint64_t t = r.tarjeta & 0xFFFFF;
      // A code nibble of 0 to 9 keeps the third byte at 0x9F or below, clear of the 0xF2 and 0xFF
      // marks.
      Registro(grupo, static_cast<int>(t & 0xFF), static_cast<int>((t >> 8) & 0xFF),
               (nibble << 4) | static_cast<int>((t >> 16) & 0x0F), delta);
      // Further records of the same punch add no time.
      delta = 0;
    }
    if (anillo.datos.size() + grupo.size() > limite) break;
    anillo.inicioGrupo.push_back(anillo.datos.size());
    anillo.datos += grupo;
    anillo.finGrupo.push_back(anillo.datos.size());
    ++anillo.fichadasEscritas;
    mes = mesGrupo;
    contador = MinutoDelMes(f);
  }
  return anillo;
}

}  // namespace vw::sim
