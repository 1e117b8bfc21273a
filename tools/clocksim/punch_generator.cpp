#include "tools/clocksim/punch_generator.h"

#include <algorithm>
#include <array>
#include <random>

namespace vw::sim {
namespace {

std::string CodigoAlAzar(Modelo modelo, std::mt19937& azar) {
  static constexpr std::array<const char*, 8> kNw{"E1", "X1", "S1", "X2", "E2", "X3", "S2", "X4"};
  static constexpr std::array<const char*, 6> kOtros{"20", "21", "20", "21", "22", "E1"};
  if (EsNw(modelo)) return kNw[azar() % kNw.size()];
  if (FamiliaDe(modelo) == Familia::Kora) return azar() % 5 == 0 ? "E1" : (azar() % 2 ? "21" : "20");
  return kOtros[azar() % kOtros.size()];
}

// Turns a punch into one whose date cannot exist, keeping its time.
void VolverImposible(Fichada& f, int cual) {
  switch (cual % 4) {
    case 0:
      f.mes = 4;
      f.dia = 31;
      break;
    case 1:
      f.mes = 2;
      f.dia = 30;
      break;
    case 2:
      f.dia = 0;
      f.minuto = std::max(f.minuto, 1);  // an NW record of minute 0 is a date record
      break;
    default:
      f.mes = 13;
      break;
  }
}

}  // namespace

std::vector<Fichada> GenerarFichadas(Modelo modelo, const FormatoTarjeta& formato,
                                     const PedidoFichadas& pedido, const FechaHora& hasta) {
  std::vector<Fichada> fichadas;
  const int cantidad = std::min(pedido.cantidad, kMaximoFichadasGeneradas);
  if (cantidad <= 0) return fichadas;
  std::mt19937 azar(pedido.semilla);
  std::vector<int> saltos(static_cast<size_t>(cantidad));
  int64_t total = 0;
  for (auto& s : saltos) {
    s = 5 + static_cast<int>(azar() % 176);
    total += s;
  }
  // 20 minutes of margin so the adjustment below never passes `hasta`.
  int64_t segundos = SegundosDesdeOrigen(hasta) - (total + 20) * 60;
  segundos -= segundos % 60;
  const uint64_t mayor = TarjetaMaxima(modelo, formato);
  for (int i = 0; i < cantidad; ++i) {
    segundos += saltos[static_cast<size_t>(i)] * 60;
    FechaHora fh = FechaHoraDeSegundos(segundos);
    // A KORA memory cannot tell a punch whose minute of the month has a low
    // byte of 0xF0 or more from its month and code records; made-up punches
    // keep clear of those minutes so every one of them can be read back.
    while (FamiliaDe(modelo) == Familia::Kora &&
           ((fh.dia * 1440 + fh.hora * 60 + fh.minuto) & 0xFF) >= 0xF0) {
      segundos += 60;
      fh = FechaHoraDeSegundos(segundos);
    }
    Fichada f;
    f.tarjeta = 1 + azar() % mayor;
    f.anio = fh.anio;
    f.mes = fh.mes;
    f.dia = fh.dia;
    f.hora = fh.hora;
    f.minuto = fh.minuto;
    f.codigo = CodigoAlAzar(modelo, azar);
    fichadas.push_back(f);
  }
  const int imposibles = std::min(pedido.fechasImposibles, cantidad);
  for (int k = 0; k < imposibles; ++k) {
    const size_t i = static_cast<size_t>((static_cast<int64_t>(k) * cantidad) / imposibles);
    VolverImposible(fichadas[i], k);
  }
  const int dobles = std::min(pedido.dobles, cantidad / 2);
  for (int k = 0; k < dobles; ++k) {
    const size_t i = static_cast<size_t>((static_cast<int64_t>(2 * k + 1) * cantidad) / (2 * dobles + 1));
    if (i + 1 < fichadas.size()) fichadas[i + 1] = fichadas[i];
  }
  return fichadas;
}

bool FechaDeFichadaValida(const Fichada& f) {
  return FechaValida(f.anio, f.mes, f.dia) && HoraValida(f.hora, f.minuto, 0);
}

}  // namespace vw::sim
