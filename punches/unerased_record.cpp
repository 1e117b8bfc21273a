#include "punches/unerased_record.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <system_error>

#include "platform/hex_digits.h"
#include "platform/text_file.h"

namespace vw {

namespace {

constexpr std::string_view kCabecera = "SinBorrar 1";

std::optional<std::string> BytesDe(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string r;
  r.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int b = ByteDeHex(hex, i);
    if (b < 0) return std::nullopt;
    r += static_cast<char>(b);
  }
  return r;
}

// A field of a record line: "-" stands for an empty text.
std::string Campo(std::string_view bytes) { return bytes.empty() ? "-" : HexDeBytes(bytes); }
std::optional<std::string> DeCampo(std::string_view campo) {
  if (campo == "-") return std::string();
  return BytesDe(campo);
}

std::vector<std::string_view> Partir(std::string_view linea) {
  std::vector<std::string_view> r;
  size_t i = 0;
  while (i < linea.size()) {
    const size_t f = linea.find(' ', i);
    const size_t fin = f == std::string_view::npos ? linea.size() : f;
    if (fin > i) r.push_back(linea.substr(i, fin - i));
    i = fin + 1;
  }
  return r;
}

template <class N>
bool Numero(std::string_view t, N& n) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

class Resumidor {
 public:
  Resumidor() {
    // Idempotent and safe from any thread; the digest works whatever it
    // says (it only picks the fastest code for the processor).
    [[maybe_unused]] const int iniciado = sodium_init();
    crypto_generichash_init(&estado_, nullptr, 0, kLargo);
  }
  void Agregar(std::string_view bytes) {
    crypto_generichash_update(&estado_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  // Each piece with its length first, so that pieces cannot run into each other.
  void AgregarPieza(std::string_view bytes) {
    const uint64_t n = bytes.size();
    unsigned char largo[8];
    for (int i = 0; i < 8; ++i) largo[i] = static_cast<unsigned char>(n >> (8 * i));
    crypto_generichash_update(&estado_, largo, sizeof largo);
    Agregar(bytes);
  }
  std::string Final() {
    unsigned char salida[kLargo];
    crypto_generichash_final(&estado_, salida, kLargo);
    return HexDeBytes(std::string_view(reinterpret_cast<const char*>(salida), kLargo));
  }

 private:
  static constexpr size_t kLargo = 32;
  crypto_generichash_state estado_{};
};

std::string Linea(const FichadasSinBorrar& r) {
  return "R " + Campo(r.serie) + " " + std::to_string(r.registros) + " " + Campo(r.resumen) + " " +
         std::to_string(r.enHistorico) + " " + std::to_string(r.enArchivo) + " " +
         std::to_string(static_cast<int>(r.etapa)) + " " + std::to_string(r.hasta);
}

std::vector<std::string> Lineas(const std::vector<FichadasSinBorrar>& registros) {
  std::vector<std::string> l{std::string(kCabecera)};
  for (const FichadasSinBorrar& r : registros) {
    l.push_back(Linea(r));
    for (const AgregadoAnunciado& a : r.agregados)
      l.push_back("A " + Campo(a.archivo) + " " + std::to_string(a.desde) + " " + std::to_string(a.largo) +
                  " " + Campo(a.resumen));
    for (const std::string& p : r.perdidasPorQuitar) l.push_back("P " + Campo(p));
  }
  return l;
}

// The records of the file's lines; nothing when any line is not understood.
std::optional<std::vector<FichadasSinBorrar>> Interpretar(const std::vector<std::string>& lineas) {
  if (lineas.empty() || lineas.front() != kCabecera) return std::nullopt;
  std::vector<FichadasSinBorrar> r;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const auto c = Partir(lineas[i]);
    if (c.empty()) continue;
    if (c[0] == "R" && c.size() == 8) {
      FichadasSinBorrar f;
      auto serie = DeCampo(c[1]);
      auto resumen = DeCampo(c[3]);
      int etapa = 0;
      if (!serie || serie->empty() || !resumen || !Numero(c[2], f.registros) || !Numero(c[4], f.enHistorico) ||
          !Numero(c[5], f.enArchivo) || !Numero(c[6], etapa) || !Numero(c[7], f.hasta) || etapa < 0 ||
          etapa > 2 || f.registros < 0 || f.enHistorico < 0 || f.enArchivo < 0 || f.hasta < 0 ||
          f.enHistorico > f.registros || f.enArchivo > f.registros || f.hasta > f.registros)
        return std::nullopt;
      f.serie = std::move(*serie);
      f.resumen = std::move(*resumen);
      f.etapa = static_cast<EtapaSinBorrar>(etapa);
      r.push_back(std::move(f));
    } else if (c[0] == "A" && c.size() == 5 && !r.empty()) {
      AgregadoAnunciado a;
      auto archivo = DeCampo(c[1]);
      auto resumen = DeCampo(c[4]);
      if (!archivo || !resumen || !Numero(c[2], a.desde) || !Numero(c[3], a.largo)) return std::nullopt;
      a.archivo = std::move(*archivo);
      a.resumen = std::move(*resumen);
      r.back().agregados.push_back(std::move(a));
    } else if (c[0] == "P" && c.size() == 2 && !r.empty()) {
      auto p = DeCampo(c[1]);
      if (!p) return std::nullopt;
      r.back().perdidasPorQuitar.push_back(std::move(*p));
    } else {
      return std::nullopt;
    }
  }
  return r;
}

bool Grabar(const Entorno& entorno, const std::vector<FichadasSinBorrar>& registros) {
  const auto ruta = entorno.Archivo(kArchivoSinBorrar);
  if (!registros.empty()) return EscribirLineasSecretas(ruta, Lineas(registros));
  std::error_code ec;
  std::filesystem::remove(ruta, ec);
  return !ec;
}

}  // namespace

std::string ResumenFichadas(const std::vector<FichadaLeida>& fichadas, size_t cantidad) {
  Resumidor r;
  for (size_t i = 0; i < cantidad && i < fichadas.size(); ++i) r.AgregarPieza(fichadas[i].identidad);
  return r.Final();
}

std::string ResumenBytes(std::string_view bytes) {
  Resumidor r;
  r.Agregar(bytes);
  return r.Final();
}

bool AgregadoHecho(const AgregadoAnunciado& a) {
  const int fd = ::open(a.archivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes(a.largo, '\0');
  size_t leidos = 0;
  while (leidos < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + leidos, bytes.size() - leidos,
                              static_cast<off_t>(a.desde + leidos));
    if (n <= 0) break;
    leidos += static_cast<size_t>(n);
  }
  ::close(fd);
  return leidos == bytes.size() && ResumenBytes(bytes) == a.resumen;
}

std::vector<FichadasSinBorrar> LeerSinBorrar(const Entorno& entorno) {
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoSinBorrar));
  if (!lineas) return {};
  return Interpretar(*lineas).value_or(std::vector<FichadasSinBorrar>{});
}

std::optional<FichadasSinBorrar> SinBorrarDe(const Entorno& entorno, std::string_view serie) {
  for (FichadasSinBorrar& r : LeerSinBorrar(entorno))
    if (r.serie == serie) return std::move(r);
  return std::nullopt;
}

bool GuardarSinBorrar(const Entorno& entorno, const FichadasSinBorrar& registro) {
  std::vector<FichadasSinBorrar> todos = LeerSinBorrar(entorno);
  bool puesto = false;
  for (FichadasSinBorrar& r : todos)
    if (r.serie == registro.serie) {
      r = registro;
      puesto = true;
    }
  if (!puesto) todos.push_back(registro);
  return Grabar(entorno, todos);
}

bool OlvidarSinBorrar(const Entorno& entorno, std::string_view serie) {
  std::vector<FichadasSinBorrar> todos = LeerSinBorrar(entorno);
  const auto antes = todos.size();
  std::erase_if(todos, [&](const FichadasSinBorrar& r) { return r.serie == serie; });
  if (todos.size() == antes) return true;
  return Grabar(entorno, todos);
}

}  // namespace vw
