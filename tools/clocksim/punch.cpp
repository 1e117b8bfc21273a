/*
 * Turns stored punches into the text of wire records in two steps: RegistrosDeFichadas settles the
 * card part and code of each record, and DatosRegistro then writes one record, taking the date and
 * time from the punch itself.
 */
#include "tools/clocksim/punch.h"

#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

uint64_t Potencia10(int n) {
  uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A negative number becomes 0, as the unsigned conversion would make it huge.
std::string DosDigitos(int n) { return DecimalFijo(static_cast<uint64_t>(n < 0 ? 0 : n), 2); }

}  // namespace

// Day 2 at 01:05 gives 2880 + 65 = 2945; day 1 starts at 1440, not 0.
int MinutoDelMes(const Fichada& f) { return f.dia * 1440 + f.hora * 60 + f.minuto; }

std::vector<RegistroTransmitido> RegistrosDeFichadas(const std::vector<Fichada>& fichadas,
                                                     const FormatoTarjeta& formato) {
  std::vector<RegistroTransmitido> registros;
  registros.reserve(fichadas.size() * (formato.partida ? 2 : 1));
  const uint64_t mitad = Potencia10(formato.digitos);
  for (size_t i = 0; i < fichadas.size(); ++i) {
    const Fichada& f = fichadas[i];
    if (formato.partida) {
      // With 4 digits, card 12345678 splits into 1234 here and 5678 below; digits above the eighth
      // are lost.
      registros.push_back({(f.tarjeta / mitad) % mitad, f.codigo, i});
      registros.push_back({f.tarjeta % mitad, "26", i});
    } else {
      registros.push_back({f.tarjeta, f.codigo, i});
    }
  }
  return registros;
}

std::string DatosRegistro(const Fichada& f, const RegistroTransmitido& r,
                          const FormatoTarjeta& formato) {
  std::string datos = r.codigo.substr(0, 2);
  while (datos.size() < 2) datos += ' ';
  datos += DosDigitos(f.mes);
  datos += DosDigitos(f.dia);
  datos += DosDigitos(f.hora);
  datos += DosDigitos(f.minuto);
  datos += DecimalFijo(r.tarjeta, formato.anchoRegistro);
  return datos;
}

}  // namespace vw::sim
