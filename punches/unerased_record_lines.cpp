// The text form of the record files of punches saved and not yet erased:
// a record as its lines, the lines read back, a file named by its serial,
// and the digests that stand for punches in them.
#include "punches/unerased_record.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>

#include "platform/hex_digits.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/unerased_record_file.h"

namespace vw {

namespace {

// The first form had no digests; it is still read, and written in the new
// form at the next change.
constexpr std::string_view kCabeceraSinResumen = "SinBorrar 1";
constexpr std::string_view kCabecera = kCabeceraSinBorrar;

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

// A ring position that knows the clock's times around the erase (a record
// of an earlier version's does not).
bool ConHoras(const AnilloSinBorrar& a) {
  return !a.relojLectura.empty() || !a.relojBorrado.empty() || a.segundos >= 0;
}

// The lines of one record: "R", its clock's line "L", its clock's location
// "U", "N" when it was
// carried over after the records beside it, "S" when whose it is is not
// known (with the line it named and since when), what it says once "W",
// its appends "A", its lines to take out of the lost-punch file "P", the
// digest of its lines going into that file "G", its saved punches "Q",
// where its ring read stood "V", the program's erase sent "B" and
// acknowledged "E", and what the clock said it still held after it "K".
std::vector<std::string> LineasRegistro(const FichadasSinBorrar& r) {
  std::vector<std::string> l{Linea(r)};
  if (!r.linea.empty()) l.push_back("L " + Campo(r.linea));
  if (!r.ubicacion.empty()) l.push_back("U " + Campo(r.ubicacion));
  if (r.posterior) l.push_back("N");
  if (r.suelto)
    l.push_back(r.sueltoDe.empty() && r.sueltoDesde.empty() ? "S"
                                                           : "S " + Campo(r.sueltoDe) + " " + Campo(r.sueltoDesde));
  for (const std::string& v : r.vistoPor) l.push_back("X " + Campo(v));
  if (r.aviso != AvisoSinBorrar::Ninguno) l.push_back("W " + std::to_string(static_cast<int>(r.aviso)));
  for (const AgregadoAnunciado& a : r.agregados)
    l.push_back("A " + Campo(a.archivo) + " " + std::to_string(a.desde) + " " + std::to_string(a.largo) + " " +
                Campo(a.resumen));
  for (const std::string& p : r.perdidasPorQuitar) l.push_back("P " + Campo(p));
  if (!r.enPerdidas.empty()) l.push_back("G " + Campo(r.enPerdidas));
  for (const FichadaQuedada& q : r.quedadas) l.push_back("Q " + Campo(q.resumen) + (q.anterior ? " 1" : " 0"));
  if (const auto& a = r.anillo)
    l.push_back("V " + std::to_string(a->inicio) + " " + std::to_string(a->desde) + " " + std::to_string(a->hasta) +
                " " + std::to_string(a->mes) + " " + std::to_string(a->contador) + " " + Campo(a->codigo) + " " +
                Campo(a->sufijo) + " " + Campo(a->ultimo) +
                (ConHoras(*a) ? " " + std::to_string(a->dudas) + " " + Campo(a->relojLectura) + " " +
                                    Campo(a->relojBorrado) + " " + std::to_string(a->segundos)
                 : a->dudas != 0 ? " " + std::to_string(a->dudas)
                                 : ""));
  if (r.borradoPropio) l.push_back("B");
  if (r.borradoAcusado) l.push_back("E");
  if (const auto& k = r.conservadas)
    l.push_back("K " + std::to_string(k->cantidad) + " " + Campo(k->desde) + " " + Campo(k->hasta));
  return l;
}

// A drop: its "D" line, its clock's location "U", the punches that may
// come back "Q", "Y" once it was said, and "O" once they came back (how
// many were written again, when, and the line and location of the clock
// they came back at); closed by its digest as a record is.
std::vector<std::string> LineasDescarte(const SueltoDescartado& d) {
  std::vector<std::string> l{"D " + Campo(d.serie) + " " + Campo(d.linea) + " " + std::to_string(d.fichadas) + " " +
                             Campo(d.momento)};
  if (!d.ubicacion.empty()) l.push_back("U " + Campo(d.ubicacion));
  for (const FichadaQuedada& q : d.quedadas) l.push_back("Q " + Campo(q.resumen) + (q.anterior ? " 1" : " 0"));
  if (d.dicho) l.push_back("Y");
  if (const auto& v = d.vuelta)
    l.push_back("O " + std::to_string(v->escritas) + " " + Campo(v->momento) + " " + Campo(v->linea) + " " +
                Campo(v->ubicacion));
  return l;
}
std::optional<SueltoDescartado> InterpretarD(const std::vector<std::string_view>& c) {
  if (c.size() != 5 || c[0] != "D") return std::nullopt;
  SueltoDescartado d;
  auto serie = DeCampo(c[1]);
  auto linea = DeCampo(c[2]);
  auto momento = DeCampo(c[4]);
  if (!serie || serie->empty() || !linea || !momento || !Numero(c[3], d.fichadas) || d.fichadas < 1)
    return std::nullopt;
  d.serie = std::move(*serie);
  d.linea = std::move(*linea);
  d.momento = std::move(*momento);
  return d;
}

// The digest that closes a record: of its lines, each ended by a line feed.
std::string ResumenRegistro(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\n";
  return ResumenBytes(texto);
}

std::vector<std::string> Lineas(const std::vector<FichadasSinBorrar>& registros,
                                const std::vector<DanadoSinBorrar>& danados = {},
                                const std::vector<SueltoDescartado>& descartados = {}) {
  std::vector<std::string> l{std::string(kCabecera)};
  for (const FichadasSinBorrar& r : registros) {
    const std::vector<std::string> propias = LineasRegistro(r);
    l.insert(l.end(), propias.begin(), propias.end());
    l.push_back("C " + ResumenRegistro(propias));
  }
  for (const SueltoDescartado& d : descartados) {
    const std::vector<std::string> propias = LineasDescarte(d);
    l.insert(l.end(), propias.begin(), propias.end());
    l.push_back("C " + ResumenRegistro(propias));
  }
  for (const DanadoSinBorrar& d : danados) l.insert(l.end(), d.lineas.begin(), d.lineas.end());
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

// A "U" line: the location of the clock a record or a drop came from.
bool InterpretarUbicacion(const std::vector<std::string_view>& c, std::string& ubicacion) {
  if (c.size() != 2 || !ubicacion.empty()) return false;
  auto u = DeCampo(c[1]);
  if (!u || u->empty()) return false;
  ubicacion = std::move(*u);
  return true;
}

// A "Q" line: a punch kept by its digest.
bool InterpretarQuedada(const std::vector<std::string_view>& c, std::vector<FichadaQuedada>& quedadas) {
  if (c.size() != 3 || (c[2] != "0" && c[2] != "1")) return false;
  auto resumen = DeCampo(c[1]);
  if (!resumen || resumen->empty()) return false;
  quedadas.push_back({std::move(*resumen), c[2] == "1"});
  return true;
}

// A "U", "Q", "Y" or "O" line added to a drop; false when it is not
// understood.
bool InterpretarAgregadoDescarte(const std::vector<std::string_view>& c, SueltoDescartado& d) {
  if (c[0] == "U") return InterpretarUbicacion(c, d.ubicacion);
  if (c[0] == "Q" && !d.dicho) return InterpretarQuedada(c, d.quedadas);
  if (c[0] == "Y" && c.size() == 1 && !d.dicho) {
    d.dicho = true;
    return true;
  }
  if (c[0] == "O" && c.size() == 5 && d.dicho && !d.vuelta) {
    VueltaDeDescarte v;
    auto momento = DeCampo(c[2]);
    auto linea = DeCampo(c[3]);
    auto ubicacion = DeCampo(c[4]);
    if (!momento || !linea || !ubicacion || !Numero(c[1], v.escritas) || v.escritas < 1) return false;
    v.momento = std::move(*momento);
    v.linea = std::move(*linea);
    v.ubicacion = std::move(*ubicacion);
    d.vuelta = std::move(v);
    return true;
  }
  return false;
}

// An "L", "U", "N", "S", "W", "A", "P", "G", "Q", "V", "B", "E" or "K" line
// added to the record; false when it is not understood.
bool InterpretarAgregado(const std::vector<std::string_view>& c, FichadasSinBorrar& f) {
  if (c[0] == "L" && c.size() == 2 && f.linea.empty()) {
    auto linea = DeCampo(c[1]);
    if (!linea || linea->empty()) return false;
    f.linea = std::move(*linea);
    return true;
  }
  if (c[0] == "U") return InterpretarUbicacion(c, f.ubicacion);
  if (c[0] == "N" && c.size() == 1 && !f.posterior) {
    f.posterior = true;
    return true;
  }
  if (c[0] == "S" && (c.size() == 1 || c.size() == 3) && !f.suelto && f.linea.empty()) {
    if (c.size() == 3) {
      auto de = DeCampo(c[1]);
      auto desde = DeCampo(c[2]);
      if (!de || !desde) return false;
      f.sueltoDe = std::move(*de);
      f.sueltoDesde = std::move(*desde);
    }
    f.suelto = true;
    return true;
  }
  if (c[0] == "X" && c.size() == 2 && f.suelto) {
    auto linea = DeCampo(c[1]);
    if (!linea || linea->empty()) return false;
    f.vistoPor.push_back(std::move(*linea));
    return true;
  }
  if (c[0] == "W" && c.size() == 2 && f.aviso == AvisoSinBorrar::Ninguno) {
    int aviso = 0;
    if (!Numero(c[1], aviso) || aviso < 1 || aviso > static_cast<int>(AvisoSinBorrar::Falta)) return false;
    f.aviso = static_cast<AvisoSinBorrar>(aviso);
    return true;
  }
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
  if (c[0] == "Q") return InterpretarQuedada(c, f.quedadas);
  if (c[0] == "V" && (c.size() == 9 || c.size() == 10 || c.size() == 13) && !f.anillo) {
    AnilloSinBorrar a;
    auto codigo = DeCampo(c[6]);
    auto sufijo = DeCampo(c[7]);
    auto ultimo = DeCampo(c[8]);
    const bool horas = c.size() == 13;
    auto lectura = horas ? DeCampo(c[10]) : std::optional<std::string>("");
    auto borrado = horas ? DeCampo(c[11]) : std::optional<std::string>("");
    if (!codigo || !sufijo || !ultimo || !lectura || !borrado || !Numero(c[1], a.inicio) || !Numero(c[2], a.desde) ||
        !Numero(c[3], a.hasta) || !Numero(c[4], a.mes) || !Numero(c[5], a.contador) ||
        (c.size() >= 10 && !Numero(c[9], a.dudas)) || (horas && !Numero(c[12], a.segundos)))
      return false;
    a.codigo = std::move(*codigo);
    a.sufijo = std::move(*sufijo);
    a.ultimo = std::move(*ultimo);
    a.relojLectura = std::move(*lectura);
    a.relojBorrado = std::move(*borrado);
    f.anillo = std::move(a);
    return true;
  }
  if (c[0] == "B" && c.size() == 1) {
    f.borradoPropio = true;
    return true;
  }
  if (c[0] == "E" && c.size() == 1) {
    f.borradoAcusado = true;
    return true;
  }
  if (c[0] == "K" && c.size() == 4 && !f.conservadas) {
    ConservadasTrasBorrado k;
    auto desde = DeCampo(c[2]);
    auto hasta = DeCampo(c[3]);
    if (!desde || !hasta || !Numero(c[1], k.cantidad) || k.cantidad < 1) return false;
    k.desde = std::move(*desde);
    k.hasta = std::move(*hasta);
    f.conservadas = std::move(k);
    return true;
  }
  if (c[0] == "G" && c.size() == 2 && f.enPerdidas.empty()) {
    auto g = DeCampo(c[1]);
    if (!g || g->empty()) return false;
    f.enPerdidas = std::move(*g);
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

// The clock's line a damaged record still gives; "" when none does.
std::string LineaDeBloque(const std::vector<std::string>& bloque) {
  for (const std::string& l : bloque) {
    const auto c = Partir(l);
    if (c.size() != 2 || c[0] != "L") continue;
    if (auto linea = DeCampo(c[1])) return *linea;
  }
  return {};
}

}  // namespace

std::optional<std::string> SerieDeArchivoSinBorrar(const std::filesystem::path& ruta) {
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

ContenidoSinBorrar InterpretarSinBorrar(const std::vector<std::string>& lineas) {
  ContenidoSinBorrar r;
  if (lineas.empty()) return r;
  r.cabecera = lineas.front();
  const bool conResumen = lineas.front() == kCabecera;
  if (!conResumen && lineas.front() != kCabeceraSinResumen) {
    r.sinSerie = lineas;
    return r;
  }
  // One record at a time: its lines from "R" up to the "C" that closes it;
  // a drop still to be said, its "D" line and the "C" that closes it.
  std::vector<std::string> bloque;
  std::optional<FichadasSinBorrar> actual;
  std::optional<SueltoDescartado> descarte;
  bool sano = true;
  auto danado = [&](const std::string* cierre) {
    if (bloque.empty()) return;
    std::vector<std::string> tal = bloque;
    if (cierre != nullptr) tal.push_back(*cierre);
    if (auto serie = SerieDeLinea(bloque.front())) r.danados.push_back({*serie, LineaDeBloque(bloque), std::move(tal)});
    else r.sinSerie.insert(r.sinSerie.end(), tal.begin(), tal.end());
  };
  auto cerrar = [&](const std::string* cierre, std::optional<std::string_view> resumen) {
    if (bloque.empty()) return;
    const bool entero = sano && (!conResumen || (resumen && *resumen == ResumenRegistro(bloque)));
    if (actual && entero)
      r.registros.push_back(std::move(*actual));
    else if (descarte && entero && conResumen)
      r.descartados.push_back(std::move(*descarte));
    else
      danado(cierre);
    bloque.clear();
    actual.reset();
    descarte.reset();
    sano = true;
  };
  for (size_t i = 1; i < lineas.size(); ++i) {
    const auto c = Partir(lineas[i]);
    if (c.empty()) continue;
    if (c[0] == "R" || c[0] == "D") {
      if (conResumen) danado(nullptr);  // the record before was never closed
      else cerrar(nullptr, std::nullopt);
      bloque = {lineas[i]};
      actual.reset();
      descarte.reset();
      if (c[0] == "R") actual = InterpretarR(c);
      else descarte = InterpretarD(c);
      sano = actual.has_value() || descarte.has_value();
    } else if (c[0] == "C" && conResumen) {
      if (bloque.empty()) r.sinSerie.push_back(lineas[i]);
      cerrar(&lineas[i], c.size() == 2 ? std::optional<std::string_view>(c[1]) : std::nullopt);
    } else if (!bloque.empty()) {
      bloque.push_back(lineas[i]);
      const bool entendida = actual     ? InterpretarAgregado(c, *actual)
                             : descarte ? InterpretarAgregadoDescarte(c, *descarte)
                                        : false;
      if (!entendida) sano = false;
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

DanadoSinBorrar DanoDeArchivoSinBorrar(std::string_view serie) {
  // A first line of a record that is not whole.
  return {std::string(serie), {}, {"R " + Campo(serie) + " ?"}};
}

std::vector<std::string> LineasSinBorrar(const ContenidoSinBorrar& contenido) {
  return Lineas(contenido.registros, contenido.danados, contenido.descartados);
}

bool ConFichadas(const FichadasSinBorrar& r) {
  return r.registros > 0 || !r.quedadas.empty() || r.anillo.has_value() || !r.perdidasPorQuitar.empty();
}

void TrasArchivoAnterior(ContenidoSinBorrar& enCarpeta, const ContenidoSinBorrar& anterior) {
  const bool habia = !enCarpeta.danados.empty() ||
                     std::any_of(enCarpeta.registros.begin(), enCarpeta.registros.end(), ConFichadas);
  for (FichadasSinBorrar& r : enCarpeta.registros)
    if (ConFichadas(r) && r.aviso == AvisoSinBorrar::Ninguno) r.aviso = AvisoSinBorrar::VersionAnterior;
  if (!anterior.registros.empty())
    std::erase_if(enCarpeta.registros, [](const FichadasSinBorrar& r) { return r.linea.empty() || r.posterior; });
  for (FichadasSinBorrar r : anterior.registros) {
    r.posterior = true;
    if (habia) r.aviso = AvisoSinBorrar::VersionAnterior;
    enCarpeta.registros.push_back(std::move(r));
  }
  enCarpeta.danados.insert(enCarpeta.danados.end(), anterior.danados.begin(), anterior.danados.end());
}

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

std::string ResumenFichadas(const std::vector<FichadaLeida>& fichadas, size_t cantidad) {
  Resumidor r;
  for (size_t i = 0; i < cantidad && i < fichadas.size(); ++i) r.AgregarPieza(fichadas[i].identidad);
  return r.Final();
}

std::string SelloDeFichada(const FichadaLeida& f) {
  if (!f.sello.empty()) return f.sello;
  const auto c = LeerLineaCaptura(!f.historico.empty() ? f.historico : f.captura);
  return c ? std::string(c->mes) + std::string(c->dia) + std::string(c->hora) + std::string(c->minuto) : std::string();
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

std::string ClaveSinBorrar(const FichadasSinBorrar& registro) { return ResumenRegistro(LineasRegistro(registro)); }

}  // namespace vw
