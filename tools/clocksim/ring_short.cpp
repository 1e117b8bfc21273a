#include "tools/clocksim/punch_ring.h"

#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

void Registro(std::string& datos, int b1, int b2, int b3, int b4) {
  datos += static_cast<char>(b1 & 0xFF);
  datos += static_cast<char>(b2 & 0xFF);
  datos += static_cast<char>(b3 & 0xFF);
  datos += static_cast<char>(b4 & 0xFF);
}

}  // namespace

AnilloEscrito EscribirAnilloCorto(const PedidoAnillo& pedido) {
  AnilloEscrito anillo;
  const auto& fichadas = *pedido.fichadas;
  anillo.mes = fichadas.empty() ? pedido.mesActual : fichadas.front().mes;
  const size_t limite = pedido.capacidad >= 4 ? pedido.capacidad - 4 : 0;

  int mes = anillo.mes;
  for (const Fichada& f : fichadas) {
    std::string grupo;
    if (f.mes != mes) Registro(grupo, 0, Bcd(f.mes), 0xF1, 0);
    int bitAlto = 0;
    if (f.codigo == "21") {
      bitAlto = 0x80;
    } else if (f.codigo != "20") {
      Registro(grupo, f.codigo[0], f.codigo.size() > 1 ? f.codigo[1] : ' ', 0xF2, 0);
    }
    // Written as the clock keeps it: a minute whose low byte is 0xF0 or more
    // lands where the record kinds live, as it does in a real clock.
    const int minuto = MinutoDelMes(f);
    const uint64_t t = f.tarjeta & 0x7FFF;
    Registro(grupo, bitAlto | static_cast<int>((t >> 8) & 0x7F), static_cast<int>(t & 0xFF),
             minuto & 0xFF, (minuto >> 8) & 0xFF);
    if (anillo.datos.size() + grupo.size() > limite) break;
    anillo.inicioGrupo.push_back(anillo.datos.size());
    anillo.datos += grupo;
    anillo.finGrupo.push_back(anillo.datos.size());
    ++anillo.fichadasEscritas;
    mes = f.mes;
  }
  return anillo;
}

}  // namespace vw::sim
