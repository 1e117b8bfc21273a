/*
 * Turns a clock record into its line of the clocks file and back, builds the starting records and
 * takes field 12 apart. PartirLineaConfiguracion restores what LineaConfiguracion wrote as long as
 * each field passes CampoGrabable, which neither of them calls. The line carries neither
 * `lineaEnArchivo` nor `id`.
 */
#include "config/clock_record.h"

#include "platform/runtime.h"

namespace vw {

ConfiguracionReloj ConfiguracionNueva() {
  ConfiguracionReloj r;
  r[campo::NumeroSerie] = kSerieDesconocida;
  r[campo::Puerto] = "1";
  r[campo::Velocidad] = "9600";
  r[campo::PorcentajeCacheo] = "0";
  r[campo::Tmef] = "0";
  r[campo::GruposConfiguracion] = "1";
  r[campo::FormatoRegistro] = kFormatoRegistroPorDefecto;
  return r;
}

ConfiguracionReloj ConfiguracionInicial(std::string_view ubicacion) {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::ArchivoRegistraciones] = "VORN.TXT";
  r[campo::Ubicacion] = ubicacion;
  return r;
}

std::string LineaConfiguracion(const ConfiguracionReloj& r) {
  std::string linea;
  for (int n = 1; n <= kCamposReloj; ++n) {
    linea += r[n];
    linea += kSeparadorCampos;
  }
  linea += r.sobrante;
  return linea;
}

LineaPartida PartirLineaConfiguracion(std::string_view linea) {
  LineaPartida p;
  size_t inicio = 0;
  while (inicio < linea.size()) {
    if (p.piezas == kCamposReloj) {
      // Everything past the twelfth "^" stays with the record as it was.
      p.registro.sobrante = std::string(linea.substr(inicio));
      // Only the "^" count: a rest of "a^b^" makes piezas 14, one without "^" leaves it at 12.
      for (char c : p.registro.sobrante) p.piezas += c == kSeparadorCampos;
      return p;
    }
    const size_t fin = linea.find(kSeparadorCampos, inicio);
    // "A^1^96" ends here with piezas 2; "96" is dropped and fields 3 to 12 stay empty.
    if (fin == std::string_view::npos) {
      p.textoFinalIgnorado = true;
      break;
    }
    ++p.piezas;
    p.registro[p.piezas] = std::string(linea.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return p;
}

bool CampoGrabable(std::string_view texto) {
  return texto.find_first_of("^\r\n") == std::string_view::npos;
}

int64_t OpcionesReloj(std::string_view formato) {
  const size_t blanco = formato.find(' ');
  // Cut at the blank: Val would read on across it ("3 0" is not 30).
  constexpr int64_t kTope = 9'000'000'000'000'000;  // past it a double skips whole numbers
  // Without a blank, `blanco` is npos and substr takes the whole text.
  return EnteroLeido<int64_t>(Val(formato.substr(0, blanco)), -kTope, kTope).value_or(0);
}

std::string TipoEquipo(std::string_view formato) {
  const size_t barra = formato.find('\\');
  // A "\" in first place must be caught here, or `barra - 1` would wrap round.
  if (barra == std::string_view::npos || barra == 0) return "";
  return std::string(1, formato[barra - 1]);
}

std::string PlantillaFormato(std::string_view formato) {
  const size_t barra = formato.find('\\');
  if (barra == std::string_view::npos) return "";
  return std::string(formato.substr(barra + 1));
}

}  // namespace vw
