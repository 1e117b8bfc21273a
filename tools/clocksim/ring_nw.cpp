/*
 * Packs punches into six-byte records that carry the full minute of the month, so only a change of
 * month or year needs a date record in front. Date record and punch are added together or not at
 * all, and the first group that would pass the limit ends the writing.
 */
#include "tools/clocksim/punch_ring.h"

#include <array>

#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

void Registro(std::string& datos, const std::array<int, 6>& b) {
  for (int v : b) datos += static_cast<char>(v & 0xFF);
}

}  // namespace

// The position in the table becomes the top three bits of a punch record; a code outside the table
// gets 0, as E1 does.
int IndiceCodigoNw(const std::string& codigo) {
  static constexpr std::array<std::string_view, 8> kCodigos{"E1", "X1", "S1", "X2",
                                                            "E2", "X3", "S2", "X4"};
  for (size_t i = 0; i < kCodigos.size(); ++i)
    if (kCodigos[i] == codigo) return static_cast<int>(i);
  return 0;
}

AnilloEscrito EscribirAnilloNw(const PedidoAnillo& pedido) {
  AnilloEscrito anillo;
  const auto& fichadas = *pedido.fichadas;
  anillo.mes = fichadas.empty() ? pedido.mesActual : fichadas.front().mes;
  anillo.anio = (fichadas.empty() ? pedido.anioActual : fichadas.front().anio) % 100;
  const size_t limite = pedido.capacidad >= 6 ? pedido.capacidad - 6 : 0;

  int mes = anillo.mes;
  int anio = anillo.anio;
  for (const Fichada& f : fichadas) {
    std::string grupo;
    if (f.mes != mes || f.anio % 100 != anio)
      Registro(grupo, {0, 0, Bcd(f.anio % 100), Bcd(f.mes), 0, 0});
    const int minuto = MinutoDelMes(f);
    const uint64_t t = f.tarjeta & 0xFFFFFFF;
    // Code X2, card 1039 and minute 600 give the hex bytes 60 00 04 0F 02 58.
    Registro(grupo, {(IndiceCodigoNw(f.codigo) << 5) | static_cast<int>((t >> 24) & 0x0F),
                     static_cast<int>((t >> 16) & 0xFF), static_cast<int>((t >> 8) & 0xFF),
                     static_cast<int>(t & 0xFF), (minuto >> 8) & 0xFF, minuto & 0xFF});
    if (anillo.datos.size() + grupo.size() > limite) break;
    anillo.inicioGrupo.push_back(anillo.datos.size());
    anillo.datos += grupo;
    anillo.finGrupo.push_back(anillo.datos.size());
    ++anillo.fichadasEscritas;
    mes = f.mes;
    anio = f.anio % 100;
  }
  return anillo;
}

}  // namespace vw::sim
