#include "punches/unerased_record.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/hex_digits.h"
#include "platform/text_file.h"
#include "punches/unerased_list.h"

namespace vw {

namespace {

// The first form had no digests; it is still read, and written in the new
// form at the next change.
constexpr std::string_view kCabeceraSinResumen = "SinBorrar 1";
constexpr std::string_view kCabecera = "SinBorrar 2";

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

// The lines of one record: "R", its appends "A", its lines to take out of
// the lost-punch file "P", its saved punches "Q", where its ring read stood
// "V".
std::vector<std::string> LineasRegistro(const FichadasSinBorrar& r) {
  std::vector<std::string> l{Linea(r)};
  for (const AgregadoAnunciado& a : r.agregados)
    l.push_back("A " + Campo(a.archivo) + " " + std::to_string(a.desde) + " " + std::to_string(a.largo) + " " +
                Campo(a.resumen));
  for (const std::string& p : r.perdidasPorQuitar) l.push_back("P " + Campo(p));
  for (const FichadaQuedada& q : r.quedadas) l.push_back("Q " + Campo(q.resumen) + (q.anterior ? " 1" : " 0"));
  if (const auto& a = r.anillo)
    l.push_back("V " + std::to_string(a->inicio) + " " + std::to_string(a->desde) + " " + std::to_string(a->hasta) +
                " " + std::to_string(a->mes) + " " + std::to_string(a->contador) + " " + Campo(a->codigo) + " " +
                Campo(a->sufijo) + " " + Campo(a->ultimo));
  return l;
}

// The digest that closes a record: of its lines, each ended by a line feed.
std::string ResumenRegistro(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\n";
  return ResumenBytes(texto);
}

std::vector<std::string> Lineas(const std::vector<FichadasSinBorrar>& registros) {
  std::vector<std::string> l{std::string(kCabecera)};
  for (const FichadasSinBorrar& r : registros) {
    const std::vector<std::string> propias = LineasRegistro(r);
    l.insert(l.end(), propias.begin(), propias.end());
    l.push_back("C " + ResumenRegistro(propias));
  }
  return l;
}

std::optional<FichadasSinBorrar> InterpretarR(const std::vector<std::string_view>& c) {
  if (c.size() != 8 || c[0] != "R") return std::nullopt;
  FichadasSinBorrar f;
  auto serie = DeCampo(c[1]);
  auto resumen = DeCampo(c[3]);
  int etapa = 0;
  if (!serie || serie->empty() || !resumen || !Numero(c[2], f.registros) || !Numero(c[4], f.enHistorico) ||
      !Numero(c[5], f.enArchivo) || !Numero(c[6], etapa) || !Numero(c[7], f.hasta) || etapa < 0 || etapa > 2 ||
      f.registros < 0 || f.enHistorico < 0 || f.enArchivo < 0 || f.hasta < 0 || f.enHistorico > f.registros ||
      f.enArchivo > f.registros || f.hasta > f.registros)
    return std::nullopt;
  f.serie = std::move(*serie);
  f.resumen = std::move(*resumen);
  f.etapa = static_cast<EtapaSinBorrar>(etapa);
  return f;
}

// An "A", "P", "Q" or "V" line added to the record; false when it is not
// understood.
bool InterpretarAgregado(const std::vector<std::string_view>& c, FichadasSinBorrar& f) {
  if (c[0] == "A" && c.size() == 5) {
    AgregadoAnunciado a;
    auto archivo = DeCampo(c[1]);
    auto resumen = DeCampo(c[4]);
    if (!archivo || !resumen || !Numero(c[2], a.desde) || !Numero(c[3], a.largo)) return false;
    a.archivo = std::move(*archivo);
    a.resumen = std::move(*resumen);
    f.agregados.push_back(std::move(a));
    return true;
  }
  if (c[0] == "Q" && c.size() == 3 && (c[2] == "0" || c[2] == "1")) {
    auto resumen = DeCampo(c[1]);
    if (!resumen || resumen->empty()) return false;
    f.quedadas.push_back({std::move(*resumen), c[2] == "1"});
    return true;
  }
  if (c[0] == "V" && c.size() == 9 && !f.anillo) {
    AnilloSinBorrar a;
    auto codigo = DeCampo(c[6]);
    auto sufijo = DeCampo(c[7]);
    auto ultimo = DeCampo(c[8]);
    if (!codigo || !sufijo || !ultimo || !Numero(c[1], a.inicio) || !Numero(c[2], a.desde) ||
        !Numero(c[3], a.hasta) || !Numero(c[4], a.mes) || !Numero(c[5], a.contador))
      return false;
    a.codigo = std::move(*codigo);
    a.sufijo = std::move(*sufijo);
    a.ultimo = std::move(*ultimo);
    f.anillo = std::move(a);
    return true;
  }
  if (c[0] == "P" && c.size() == 2) {
    auto p = DeCampo(c[1]);
    if (!p) return false;
    f.perdidasPorQuitar.push_back(std::move(*p));
    return true;
  }
  return false;
}

// What the file's lines hold.
struct ContenidoSinBorrar {
  std::vector<FichadasSinBorrar> registros;  // the whole ones
  std::vector<std::string> danados;          // serials of records that are not whole
  bool danoSinSerie = false;                 // damage that names no clock
};

// The serial a damaged record's first line still gives, when it gives one.
std::optional<std::string> SerieDeLinea(std::string_view linea) {
  const auto c = Partir(linea);
  if (c.size() < 2 || c[0] != "R") return std::nullopt;
  auto serie = DeCampo(c[1]);
  if (!serie || serie->empty()) return std::nullopt;
  return serie;
}

ContenidoSinBorrar Interpretar(const std::vector<std::string>& lineas) {
  ContenidoSinBorrar r;
  if (lineas.empty()) return r;
  const bool conResumen = lineas.front() == kCabecera;
  if (!conResumen && lineas.front() != kCabeceraSinResumen) {
    r.danoSinSerie = true;
    return r;
  }
  // One record at a time: its lines from "R" up to the "C" that closes it.
  std::vector<std::string> bloque;
  std::optional<FichadasSinBorrar> actual;
  bool sano = true;
  auto danado = [&] {
    if (bloque.empty()) return;
    if (auto serie = SerieDeLinea(bloque.front())) r.danados.push_back(*serie);
    else r.danoSinSerie = true;
  };
  auto cerrar = [&](std::optional<std::string_view> resumen) {
    if (bloque.empty()) return;
    if (actual && sano && (!conResumen || (resumen && *resumen == ResumenRegistro(bloque))))
      r.registros.push_back(std::move(*actual));
    else
      danado();
    bloque.clear();
    actual.reset();
    sano = true;
  };
  for (size_t i = 1; i < lineas.size(); ++i) {
    const auto c = Partir(lineas[i]);
    if (c.empty()) continue;
    if (c[0] == "R") {
      if (conResumen) danado();  // the record before was never closed
      else cerrar(std::nullopt);
      bloque = {lineas[i]};
      actual = InterpretarR(c);
      sano = actual.has_value();
    } else if (c[0] == "C" && conResumen) {
      if (bloque.empty()) r.danoSinSerie = true;
      cerrar(c.size() == 2 ? std::optional<std::string_view>(c[1]) : std::nullopt);
    } else if (!bloque.empty()) {
      bloque.push_back(lineas[i]);
      if (!actual || !InterpretarAgregado(c, *actual)) sano = false;
    } else {
      r.danoSinSerie = true;
    }
  }
  // A record the file ends in the middle of.
  if (conResumen) danado();
  else cerrar(std::nullopt);
  return r;
}

bool Grabar(const Entorno& entorno, const std::vector<FichadasSinBorrar>& registros) {
  const auto ruta = entorno.Archivo(kArchivoSinBorrar);
  if (!registros.empty()) return EscribirLineasSecretas(ruta, Lineas(registros));
  std::error_code ec;
  std::filesystem::remove(ruta, ec);
  return !ec;
}

// The file as it is: missing, read, or there and unreadable (with the
// system's words).
struct ArchivoSinBorrar {
  bool existe = false;
  bool legible = true;
  std::string porque;
  ContenidoSinBorrar contenido;
};

bool Contiene(const std::vector<std::string>& v, std::string_view x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

ArchivoSinBorrar LeerArchivo(const Entorno& entorno) {
  ArchivoSinBorrar a;
  const auto ruta = entorno.Archivo(kArchivoSinBorrar);
  std::error_code ec;
  a.existe = std::filesystem::exists(ruta, ec) || ec;
  if (!a.existe) return a;
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    a.legible = false;
    a.porque = PorQueNoSeLee(ruta);
    return a;
  }
  a.contenido = Interpretar(*lineas);
  return a;
}

}  // namespace

std::string ResumenFichadas(const std::vector<FichadaLeida>& fichadas, size_t cantidad) {
  Resumidor r;
  for (size_t i = 0; i < cantidad && i < fichadas.size(); ++i) r.AgregarPieza(fichadas[i].identidad);
  return r.Final();
}

std::string ResumenFichada(const FichadaLeida& f) {
  // Eight bytes are plenty to tell a punch from the ones beside it, and
  // keep a long tail small.
  return ResumenBytes(f.identidad).substr(0, 16);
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
  return LeerArchivo(entorno).contenido.registros;
}

std::optional<FichadasSinBorrar> SinBorrarDe(const Entorno& entorno, std::string_view serie) {
  for (FichadasSinBorrar& r : LeerSinBorrar(entorno))
    if (r.serie == serie) return std::move(r);
  return std::nullopt;
}

ConsultaSinBorrar ConsultarSinBorrar(const Entorno& entorno, std::string_view serie) {
  ConsultaSinBorrar c;
  ArchivoSinBorrar a = LeerArchivo(entorno);
  for (FichadasSinBorrar& r : a.contenido.registros)
    if (r.serie == serie) {
      c.registro = std::move(r);
      return c;
    }
  const ListaSinBorrar lista = LeerListaSinBorrar(entorno);
  // Whether the clock had a record: the list says it; without a list that
  // can say it (one that cannot be read or is damaged, or was so since the
  // clock was last seen, or a record file older than the list), any damage
  // may have been the clock's, and so may a record file that is gone.
  const bool listada = lista.Listada(serie);
  const bool sabe = lista.Sabe(serie);
  const bool quizas = listada || !sabe || (!lista.existe && a.existe);
  if (!a.legible) {
    if (quizas) {
      c.dano = DanoSinBorrar::Ilegible;
      c.detalle = a.porque;
    }
  } else if (listada || Contiene(a.contenido.danados, serie) || (a.contenido.danoSinSerie && quizas)) {
    c.dano = DanoSinBorrar::Falta;
  } else if (!sabe) {
    c.detalle = lista.PorQueNoSabe();
    c.dano = c.detalle.empty() ? DanoSinBorrar::ListaDanada : DanoSinBorrar::ListaIlegible;
  }
  return c;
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
  if (!Grabar(entorno, todos)) return false;
  // Listed once its record is on disk: a stop in between leaves a record
  // without its serial listed, which is whole and is used.
  ListarSinBorrar(entorno, registro.serie, true);
  return true;
}

bool OlvidarSinBorrar(const Entorno& entorno, std::string_view serie) {
  // The serial leaves the list first: a stop in between leaves a whole
  // record that is not listed, never a listed serial without its record.
  ListarSinBorrar(entorno, serie, false);
  const ArchivoSinBorrar a = LeerArchivo(entorno);
  if (!a.legible) return false;
  std::vector<FichadasSinBorrar> todos = a.contenido.registros;
  const auto antes = todos.size();
  std::erase_if(todos, [&](const FichadasSinBorrar& r) { return r.serie == serie; });
  // What is damaged of the clock's record goes with it (and any damage
  // that names no clock: the list still names the clocks it may have been).
  if (todos.size() == antes && !Contiene(a.contenido.danados, serie) && !a.contenido.danoSinSerie) return true;
  return Grabar(entorno, todos);
}

std::vector<std::string> SeriesSinBorrar(const Entorno& entorno) {
  const ArchivoSinBorrar a = LeerArchivo(entorno);
  std::vector<std::string> series = LeerListaSinBorrar(entorno).series;
  auto agregar = [&](const std::string& s) {
    if (!Contiene(series, s)) series.push_back(s);
  };
  for (const FichadasSinBorrar& r : a.contenido.registros) agregar(r.serie);
  for (const std::string& s : a.contenido.danados) agregar(s);
  return series;
}

}  // namespace vw
