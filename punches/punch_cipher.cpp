#include "punches/punch_cipher.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

#include "platform/text_file.h"

namespace vw {

namespace {

constexpr uint8_t kBitsMetodo = 0x1C;     // bits 2-4: the method number
constexpr uint8_t kBitsRenovados = 0xE0;  // bits 5-7: renewed at each append
constexpr uint8_t kSaltoDeLinea = 10;

// The old file is read and written back in pieces of this size.
constexpr std::size_t kPieza = 1 << 20;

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

// Every byte XOR `diferencia`, eight at a time where it can.
void Combinar(char* bytes, std::size_t cantidad, uint8_t diferencia) {
  const uint64_t ocho = 0x0101010101010101ull * diferencia;
  std::size_t i = 0;
  for (; i + 8 <= cantidad; i += 8) {
    uint64_t v;
    std::memcpy(&v, bytes + i, 8);
    v ^= ocho;
    std::memcpy(bytes + i, &v, 8);
  }
  for (; i < cantidad; ++i) bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ diferencia);
}

}  // namespace

FuenteAzar AzarDelSistema() {
  auto motor = std::make_shared<std::mt19937>(std::random_device{}());
  return [motor] { return static_cast<uint8_t>((*motor)() & 0xFF); };
}

// Re-chaining gives each byte from position 2 on the value old ^ old
// previous ^ new previous; as the key differs by `diferencia` and each later
// byte then differs by the same, that is simply old ^ diferencia.
void CifradoAgregado::Recifrar(char* bytes, std::size_t cantidad) {
  if (cantidad == 0) return;
  if (largo_ == 0) {
    // The key byte: bits 5-7 renewed, the method number and bits 0-1 kept.
    const auto viejo = static_cast<uint8_t>(bytes[0]);
    const uint8_t r = azar_();
    const auto nuevo = static_cast<uint8_t>(((viejo ^ r) & kBitsRenovados) | (viejo & ~kBitsRenovados));
    diferencia_ = static_cast<uint8_t>(viejo ^ nuevo);
    bytes[0] = static_cast<char>(nuevo);
    Combinar(bytes + 1, cantidad - 1, diferencia_);
  } else {
    Combinar(bytes, cantidad, diferencia_);
  }
  largo_ += cantidad;
  ultimo_ = static_cast<uint8_t>(bytes[cantidad - 1]);
}

std::string CifradoAgregado::Agregar(std::string_view plano) {
  std::string s;
  s.reserve(plano.size() + plano.size() / 8 + 4);
  if (largo_ == 0) {
    NuevoEncabezado(s, constantes_, azar_);
    ultimo_ = static_cast<uint8_t>(s.back());
  }
  uint8_t previo = ultimo_;
  for (const char c : plano) {
    const auto x = static_cast<uint8_t>(c);
    const uint64_t p = largo_ + s.size() + 1;  // the byte's position in the file
    const auto mascara = static_cast<uint8_t>((p * constantes_.multiplicador) & 0xFF);
    previo = static_cast<uint8_t>(mascara ^ x ^ previo);
    s.push_back(static_cast<char>(previo));
    if (x == kSaltoDeLinea) {
      const int relleno = previo & 3;
      for (int i = 0; i < relleno; ++i) {
        previo = azar_();
        s.push_back(static_cast<char>(previo));
      }
    }
  }
  largo_ += s.size();
  ultimo_ = previo;
  return s;
}

std::string CifrarAgregando(std::string_view cifrado, std::string_view plano,
                            const ConstantesCifrado& constantes, const FuenteAzar& azar) {
  CifradoAgregado c(constantes, azar);
  std::string s(cifrado);
  c.Recifrar(s.data(), s.size());
  s += c.Agregar(plano);
  return s;
}

bool EncriptarArchivo(const std::filesystem::path& destino, std::string_view plano,
                      const ConstantesCifrado& constantes, const FuenteAzar& azar) {
  std::error_code ec;
  const bool existe = std::filesystem::exists(destino, ec);
  if (ec) return false;
  std::ifstream entrada;
  if (existe) {
    entrada.open(destino, std::ios::binary);
    if (!entrada) return false;
  }
  ReemplazoArchivo salida(destino);
  CifradoAgregado cifrado(constantes, azar);
  if (existe) {
    std::string pieza(kPieza, '\0');
    while (true) {
      entrada.read(pieza.data(), static_cast<std::streamsize>(pieza.size()));
      const auto leidos = static_cast<std::size_t>(entrada.gcount());
      if (entrada.bad()) return false;
      cifrado.Recifrar(pieza.data(), leidos);
      if (!salida.Escribir(std::string_view(pieza.data(), leidos))) return false;
      if (!entrada) {
        if (!entrada.eof()) return false;
        break;
      }
    }
  }
  return salida.Escribir(cifrado.Agregar(plano)) && salida.Confirmar();
}

}  // namespace vw
