#include "punches/punch_cipher.h"

#include <memory>
#include <random>
#include <utility>
#include <system_error>

#include "platform/text_file.h"

namespace vw {

namespace {

constexpr uint8_t kBitsMetodo = 0x1C;     // bits 2-4: the method number
constexpr uint8_t kBitsRenovados = 0xE0;  // bits 5-7: renewed at each append
constexpr uint8_t kSaltoDeLinea = 10;

uint8_t Byte(const std::string& s, size_t posicion) {  // 1-based
  return static_cast<uint8_t>(s[posicion - 1]);
}
void Poner(std::string& s, size_t posicion, uint8_t valor) {
  s[posicion - 1] = static_cast<char>(valor);
}

// A new file: key byte with a random method number, then "ENC".
void NuevoEncabezado(std::string& s, const ConstantesCifrado& k, const FuenteAzar& azar) {
  const auto metodo = static_cast<uint8_t>(azar() & 7);
  const uint8_t r = azar();
  const auto clave = static_cast<uint8_t>((r & ~kBitsMetodo) | (metodo << 2));
  s.push_back(static_cast<char>(clave));
  uint8_t previo = clave;
  for (const auto& [letra, constante] :
       {std::pair<char, uint8_t>{'E', k.encabezadoE}, {'N', k.encabezadoN}, {'C', k.encabezadoC}}) {
    previo = static_cast<uint8_t>(static_cast<uint8_t>(letra) ^ previo ^ constante);
    s.push_back(static_cast<char>(previo));
  }
}

// An existing file: bits 5-7 of the key renewed, every later byte chained
// again to the new key.
void RenovarClave(std::string& s, const FuenteAzar& azar) {
  const uint8_t viejo = Byte(s, 1);
  const uint8_t r = azar();
  const auto nuevo = static_cast<uint8_t>(((viejo ^ r) & kBitsRenovados) | (viejo & ~kBitsRenovados));
  Poner(s, 1, nuevo);
  uint8_t previoViejo = viejo, previoNuevo = nuevo;
  for (size_t p = 2; p <= s.size(); ++p) {
    const uint8_t antes = Byte(s, p);
    const auto ahora = static_cast<uint8_t>(antes ^ previoViejo ^ previoNuevo);
    Poner(s, p, ahora);
    previoViejo = antes;
    previoNuevo = ahora;
  }
}

}  // namespace

FuenteAzar AzarDelSistema() {
  auto motor = std::make_shared<std::mt19937>(std::random_device{}());
  return [motor] { return static_cast<uint8_t>((*motor)() & 0xFF); };
}

std::string CifrarAgregando(std::string_view cifrado, std::string_view plano,
                            const ConstantesCifrado& constantes, const FuenteAzar& azar) {
  std::string s(cifrado);
  if (s.empty())
    NuevoEncabezado(s, constantes, azar);
  else
    RenovarClave(s, azar);

  s.reserve(s.size() + plano.size() + plano.size() / 8);
  uint8_t previo = Byte(s, s.size());
  for (const char c : plano) {
    const auto x = static_cast<uint8_t>(c);
    const uint64_t p = s.size() + 1;
    const auto mascara = static_cast<uint8_t>((p * constantes.multiplicador) & 0xFF);
    previo = static_cast<uint8_t>(mascara ^ x ^ previo);
    s.push_back(static_cast<char>(previo));
    if (x == kSaltoDeLinea) {
      const int relleno = previo & 3;
      for (int i = 0; i < relleno; ++i) {
        previo = azar();
        s.push_back(static_cast<char>(previo));
      }
    }
  }
  return s;
}

bool EncriptarArchivo(const std::filesystem::path& origen, const std::filesystem::path& destino,
                      const ConstantesCifrado& constantes, const FuenteAzar& azar) {
  const auto plano = LeerArchivo(origen);
  if (!plano) return false;
  std::string cifrado;
  std::error_code ec;
  if (std::filesystem::exists(destino, ec)) {
    auto actual = LeerArchivo(destino);
    if (!actual) return false;
    cifrado = std::move(*actual);
  } else if (ec) {
    return false;
  }
  return ReemplazarArchivo(destino, CifrarAgregando(cifrado, *plano, constantes, azar));
}

}  // namespace vw
