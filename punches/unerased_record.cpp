#include "punches/unerased_record.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/file_write.h"
#include "platform/hex_digits.h"
#include "platform/text_file.h"
#include "punches/unerased_list.h"
#include "punches/unerased_migration.h"
#include "punches/unerased_record_file.h"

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
// "V", the program's erase sent "B", handed over without an owner "H".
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
                Campo(a->sufijo) + " " + Campo(a->ultimo) + (a->dudas != 0 ? " " + std::to_string(a->dudas) : ""));
  if (r.borradoPropio) l.push_back("B");
  if (r.sinDueno) l.push_back("H");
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
  if (c[0] == "V" && (c.size() == 9 || c.size() == 10) && !f.anillo) {
    AnilloSinBorrar a;
    auto codigo = DeCampo(c[6]);
    auto sufijo = DeCampo(c[7]);
    auto ultimo = DeCampo(c[8]);
    if (!codigo || !sufijo || !ultimo || !Numero(c[1], a.inicio) || !Numero(c[2], a.desde) ||
        !Numero(c[3], a.hasta) || !Numero(c[4], a.mes) || !Numero(c[5], a.contador) ||
        (c.size() == 10 && !Numero(c[9], a.dudas)))
      return false;
    a.codigo = std::move(*codigo);
    a.sufijo = std::move(*sufijo);
    a.ultimo = std::move(*ultimo);
    f.anillo = std::move(a);
    return true;
  }
  if ((c[0] == "B" || c[0] == "H") && c.size() == 1) {
    (c[0] == "B" ? f.borradoPropio : f.sinDueno) = true;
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

// A plain letter or digit: the only bytes of a serial a file name keeps.
bool Llano(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The serial a damaged record's first line still gives, when it gives one.
std::optional<std::string> SerieDeLinea(std::string_view linea) {
  const auto c = Partir(linea);
  if (c.size() < 2 || c[0] != "R") return std::nullopt;
  auto serie = DeCampo(c[1]);
  if (!serie || serie->empty()) return std::nullopt;
  return serie;
}

// The file as it is: missing, read, or there and unreadable (with the
// system's words).
struct ArchivoLeido {
  bool existe = false;
  bool legible = true;
  std::string porque;
  ContenidoSinBorrar contenido;
};

bool Existe(const std::filesystem::path& ruta) {
  std::error_code ec;
  return std::filesystem::exists(ruta, ec) || ec;
}

ArchivoLeido LeerEn(const std::filesystem::path& ruta) {
  ArchivoLeido a;
  a.existe = Existe(ruta);
  if (!a.existe) return a;
  const auto lineas = LeerLineas(ruta);
  if (!lineas) {
    a.legible = false;
    a.porque = PorQueNoSeLee(ruta);
    return a;
  }
  a.contenido = InterpretarSinBorrar(*lineas);
  return a;
}

// The records' own files are named exactly, never taken for another name
// that differs in case: each is one clock's.
std::filesystem::path Carpeta(const Entorno& entorno) { return entorno.carpeta / std::string(kCarpetaSinBorrar); }
std::filesystem::path Ruta(const Entorno& entorno, std::string_view serie) {
  return Carpeta(entorno) / NombreSinBorrar(serie);
}
std::filesystem::path Anterior(const Entorno& entorno) { return entorno.Archivo(kArchivoSinBorrarAnterior); }

// The clock's own file; a single file of an earlier version is carried
// over first.
ArchivoLeido LeerPropio(const Entorno& entorno, std::string_view serie) {
  ArchivoLeido a = LeerEn(Ruta(entorno, serie));
  if (!a.existe && Existe(Anterior(entorno)) && MigrarSinBorrar(entorno)) a = LeerEn(Ruta(entorno, serie));
  return a;
}

// The clock's whole record, when its file is that and nothing else.
std::optional<FichadasSinBorrar> Propio(ArchivoLeido& a, std::string_view serie) {
  ContenidoSinBorrar& c = a.contenido;
  if (!a.legible || c.registros.size() != 1 || c.registros.front().serie != serie || !c.danados.empty() ||
      !c.sinSerie.empty())
    return std::nullopt;
  return std::move(c.registros.front());
}

bool Contiene(const std::vector<std::string>& v, std::string_view x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

bool DanadoDe(const ContenidoSinBorrar& c, std::string_view serie) {
  return std::any_of(c.danados.begin(), c.danados.end(), [&](const DanadoSinBorrar& d) { return d.serie == serie; });
}

// Damage that named no clock has said all it could once a clock joins or
// leaves the list of serials.
void OlvidarSinReloj(const Entorno& entorno) {
  std::error_code ec;
  std::filesystem::remove(Carpeta(entorno) / std::string(kArchivoSinBorrarSinReloj), ec);
}

// The records' folder, there to write in: a single file of an earlier
// version is carried over first.
bool CarpetaLista(const Entorno& entorno) {
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  std::error_code ec;
  return std::filesystem::is_directory(Carpeta(entorno), ec) || CrearCarpetaSinBorrar(Carpeta(entorno));
}

// The serial of a record file of the folder by its name; by its first line
// for one named by a digest.
std::optional<std::string> SerieDeArchivo(const std::filesystem::path& ruta) {
  if (ruta.extension() != ".dat") return std::nullopt;
  const std::string base = ruta.stem().string();
  if (base.empty()) return std::nullopt;
  if (base.front() == '~') {
    const auto lineas = LeerLineas(ruta);
    if (!lineas) return std::nullopt;
    for (const std::string& l : *lineas)
      if (auto serie = SerieDeLinea(l)) return serie;
    return std::nullopt;
  }
  std::string serie;
  for (size_t i = 0; i < base.size(); ++i) {
    if (base[i] != '_') {
      if (!Llano(base[i])) return std::nullopt;
      serie += base[i];
      continue;
    }
    const int b = ByteDeHex(base, i + 1);
    if (b < 0) return std::nullopt;
    serie += static_cast<char>(b);
    i += 2;
  }
  return serie;
}

}  // namespace

ContenidoSinBorrar InterpretarSinBorrar(const std::vector<std::string>& lineas) {
  ContenidoSinBorrar r;
  if (lineas.empty()) return r;
  r.cabecera = lineas.front();
  const bool conResumen = lineas.front() == kCabecera;
  if (!conResumen && lineas.front() != kCabeceraSinResumen) {
    r.sinSerie = lineas;
    return r;
  }
  // One record at a time: its lines from "R" up to the "C" that closes it.
  std::vector<std::string> bloque;
  std::optional<FichadasSinBorrar> actual;
  bool sano = true;
  auto danado = [&](const std::string* cierre) {
    if (bloque.empty()) return;
    std::vector<std::string> tal = bloque;
    if (cierre != nullptr) tal.push_back(*cierre);
    if (auto serie = SerieDeLinea(bloque.front())) r.danados.push_back({*serie, std::move(tal)});
    else r.sinSerie.insert(r.sinSerie.end(), tal.begin(), tal.end());
  };
  auto cerrar = [&](const std::string* cierre, std::optional<std::string_view> resumen) {
    if (bloque.empty()) return;
    if (actual && sano && (!conResumen || (resumen && *resumen == ResumenRegistro(bloque))))
      r.registros.push_back(std::move(*actual));
    else
      danado(cierre);
    bloque.clear();
    actual.reset();
    sano = true;
  };
  for (size_t i = 1; i < lineas.size(); ++i) {
    const auto c = Partir(lineas[i]);
    if (c.empty()) continue;
    if (c[0] == "R") {
      if (conResumen) danado(nullptr);  // the record before was never closed
      else cerrar(nullptr, std::nullopt);
      bloque = {lineas[i]};
      actual = InterpretarR(c);
      sano = actual.has_value();
    } else if (c[0] == "C" && conResumen) {
      if (bloque.empty()) r.sinSerie.push_back(lineas[i]);
      cerrar(&lineas[i], c.size() == 2 ? std::optional<std::string_view>(c[1]) : std::nullopt);
    } else if (!bloque.empty()) {
      bloque.push_back(lineas[i]);
      if (!actual || !InterpretarAgregado(c, *actual)) sano = false;
    } else {
      r.sinSerie.push_back(lineas[i]);
    }
  }
  // A record the file ends in the middle of.
  if (conResumen) danado(nullptr);
  else cerrar(nullptr, std::nullopt);
  return r;
}

std::vector<std::string> LineasSinBorrar(const FichadasSinBorrar& registro) { return Lineas({registro}); }

std::string NombreSinBorrar(std::string_view serie) {
  // Far below any file system's limit, with room for the temporary name
  // of a replacement.
  constexpr size_t kLargoMaximo = 96;
  std::string nombre;
  for (const char c : serie) {
    if (Llano(c)) nombre += c;
    else nombre += "_" + HexDeBytes(std::string_view(&c, 1));
  }
  if (nombre.size() > kLargoMaximo) nombre = "~" + ResumenBytes(serie).substr(0, 32);
  return nombre + ".dat";
}

std::string ArchivoSinBorrar(std::string_view serie) {
  return std::string(kCarpetaSinBorrar) + "/" + NombreSinBorrar(serie);
}

bool CrearCarpetaSinBorrar(const std::filesystem::path& carpeta) {
  std::error_code ec;
  std::filesystem::create_directory(carpeta, ec);
  if (ec) return false;
  std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                               ec);
  return !ec && SincronizarCarpeta(CarpetaDe(carpeta));
}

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
  std::vector<FichadasSinBorrar> registros;
  for (const std::string& serie : SeriesSinBorrar(entorno))
    if (auto r = SinBorrarDe(entorno, serie)) registros.push_back(std::move(*r));
  return registros;
}

std::optional<FichadasSinBorrar> SinBorrarDe(const Entorno& entorno, std::string_view serie) {
  return ConsultarSinBorrar(entorno, serie).registro;
}

ConsultaSinBorrar ConsultarSinBorrar(const Entorno& entorno, std::string_view serie) {
  ConsultaSinBorrar c;
  c.archivo = ArchivoSinBorrar(serie);
  ArchivoLeido propio = LeerPropio(entorno, serie);
  if (propio.existe) {
    // The clock's own file: whole, or damaged, or unreadable.
    c.registro = Propio(propio, serie);
    if (c.registro && c.registro->sinDueno) {
      c.registro.reset();
      c.dano = DanoSinBorrar::SinDueno;
      return c;
    }
    if (c.registro) return c;
    c.dano = propio.legible ? DanoSinBorrar::Falta : DanoSinBorrar::Ilegible;
    c.detalle = propio.porque;
    return c;
  }
  // A single file of an earlier version is still there only when it could
  // not be carried over: what it holds is still the clock's.
  ArchivoLeido anterior = LeerEn(Anterior(entorno));
  for (FichadasSinBorrar& r : anterior.contenido.registros)
    if (r.serie == serie) {
      c.registro = std::move(r);
      return c;
    }
  const ListaSinBorrar lista = LeerListaSinBorrar(entorno);
  // Whether the clock had a record: the list says it; without a list that
  // can say it (one that cannot be read or is damaged, or was so since the
  // clock was last seen, or none beside records), damage that names no
  // clock may have been the clock's, and so may a file that cannot be read.
  const bool listada = lista.Listada(serie);
  const bool quizas = listada || !lista.Sabe(serie) || !lista.existe;
  std::error_code ec;
  const bool sinCarpeta = Existe(Carpeta(entorno)) && !std::filesystem::is_directory(Carpeta(entorno), ec);
  if (!anterior.legible || sinCarpeta) {
    if (quizas) {
      c.dano = DanoSinBorrar::Ilegible;
      if (anterior.legible) {
        c.detalle = PorQueNoSeLee(Ruta(entorno, serie));
      } else {
        c.detalle = anterior.porque;
        c.archivo = std::string(kArchivoSinBorrarAnterior);
      }
    }
  } else if (listada || DanadoDe(anterior.contenido, serie) ||
             (quizas && (!anterior.contenido.sinSerie.empty() ||
                         Existe(Carpeta(entorno) / std::string(kArchivoSinBorrarSinReloj))))) {
    c.dano = DanoSinBorrar::Falta;
  } else if (!lista.Sabe(serie)) {
    c.detalle = lista.PorQueNoSabe();
    c.dano = c.detalle.empty() ? DanoSinBorrar::ListaDanada : DanoSinBorrar::ListaIlegible;
  }
  return c;
}

bool GuardarSinBorrar(const Entorno& entorno, const FichadasSinBorrar& registro) {
  if (!CarpetaLista(entorno)) return false;
  const auto ruta = Ruta(entorno, registro.serie);
  const bool nuevo = !Existe(ruta);
  if (!EscribirLineasSecretas(ruta, LineasSinBorrar(registro))) return false;
  // Listed once its record is on disk, when it joins: a stop in between
  // leaves a whole record whose serial is not listed, which is used.
  if (nuevo) {
    ListarSinBorrar(entorno, registro.serie, true);
    OlvidarSinReloj(entorno);
  }
  return true;
}

bool OlvidarSinBorrar(const Entorno& entorno, std::string_view serie) {
  // The serial leaves the list first: a stop in between leaves a whole
  // record that is not listed, never a listed serial without its record.
  ListarSinBorrar(entorno, serie, false);
  OlvidarSinReloj(entorno);
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  // Whatever is there goes, whole or damaged.
  std::error_code ec;
  if (!std::filesystem::remove(Ruta(entorno, serie), ec)) return !ec;
  return SincronizarCarpeta(Carpeta(entorno));
}

std::vector<std::string> SeriesSinBorrar(const Entorno& entorno) {
  if (Existe(Anterior(entorno))) MigrarSinBorrar(entorno);
  std::vector<std::string> series = LeerListaSinBorrar(entorno).series;
  auto agregar = [&](const std::string& s) {
    if (!Contiene(series, s)) series.push_back(s);
  };
  std::error_code ec;
  std::vector<std::string> enCarpeta;
  for (const auto& e : std::filesystem::directory_iterator(Carpeta(entorno), ec))
    if (auto serie = SerieDeArchivo(e.path())) enCarpeta.push_back(std::move(*serie));
  // In the same order each time, whatever order the folder gives.
  std::sort(enCarpeta.begin(), enCarpeta.end());
  for (const std::string& s : enCarpeta) agregar(s);
  const ArchivoLeido anterior = LeerEn(Anterior(entorno));
  for (const FichadasSinBorrar& r : anterior.contenido.registros) agregar(r.serie);
  for (const DanadoSinBorrar& d : anterior.contenido.danados) agregar(d.serie);
  return series;
}

}  // namespace vw
