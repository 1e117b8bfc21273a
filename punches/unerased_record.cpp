#include "punches/unerased_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "config/configured_clock.h"
#include "platform/file_write.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_separator_file.h"
#include "punches/unerased_list.h"
#include "punches/unerased_loose.h"
#include "punches/unerased_migration.h"
#include "punches/unerased_record_file.h"

namespace vw {

namespace {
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

// What tells that a file is still the one read or written: the same file
// (device and inode: a replacement is a new one), size and times.
struct Firma {
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  off_t largo = 0;
  int64_t modificado = 0, cambiado = 0;  // nanoseconds
  bool operator==(const Firma&) const = default;
};
std::optional<Firma> FirmaDe(const std::filesystem::path& ruta) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return Firma{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

}  // namespace

struct ConocidoSinBorrar::Archivo {
  std::filesystem::path ruta;
  Firma firma;
  ContenidoSinBorrar contenido;
};
ConocidoSinBorrar::ConocidoSinBorrar() = default;
ConocidoSinBorrar::~ConocidoSinBorrar() = default;

namespace {

// The serial's file as the clock's steps know it: read again only when it
// is no longer the one they last read or wrote.
ArchivoLeido LeerDelReloj(const std::filesystem::path& ruta, const RelojSinBorrar& reloj) {
  ConocidoSinBorrar* k = reloj.conocido.get();
  const std::optional<Firma> antes = FirmaDe(ruta);
  if (k != nullptr && k->archivo && antes && k->archivo->ruta == ruta && k->archivo->firma == *antes) {
    ArchivoLeido a;
    a.existe = true;
    a.contenido = k->archivo->contenido;
    return a;
  }
  ArchivoLeido a = LeerEn(ruta);
  if (k == nullptr) return a;
  k->archivo.reset();
  const std::optional<Firma> despues = FirmaDe(ruta);
  if (a.existe && a.legible && antes && despues && *antes == *despues)
    k->archivo.reset(new ConocidoSinBorrar::Archivo{ruta, *despues, a.contenido});
  return a;
}

// Replaces the serial's file with what `contenido` holds (its lines that
// name no clock are not written), and the clock's steps know it as written.
bool EscribirDelReloj(const std::filesystem::path& ruta, const RelojSinBorrar& reloj, ContenidoSinBorrar contenido) {
  ConocidoSinBorrar* k = reloj.conocido.get();
  if (k != nullptr) k->archivo.reset();
  if (!EscribirLineasSecretas(ruta, LineasSinBorrar(contenido))) return false;
  if (k != nullptr)
    if (const std::optional<Firma> f = FirmaDe(ruta)) {
      contenido.cabecera = std::string(kCabeceraSinBorrar);
      contenido.sinSerie.clear();
      k->archivo.reset(new ConocidoSinBorrar::Archivo{ruta, *f, std::move(contenido)});
    }
  return true;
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
ArchivoLeido LeerPropio(const Entorno& entorno, const RelojSinBorrar& reloj) {
  if (Existe(Anterior(entorno))) MigrarSinBorrar(entorno);
  return LeerDelReloj(Ruta(entorno, reloj.serie), reloj);
}

bool Contiene(const std::vector<std::string>& v, std::string_view x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

bool Vacio(const ContenidoSinBorrar& c) {
  return c.registros.empty() && c.danados.empty() && c.sinSerie.empty() && c.descartados.empty();
}

// Whose a record in the clock's serial's file is, by the line it names.
enum class De {
  Reloj,   // the clock's own: it names its line
  Otro,    // another configured clock's of the serial: it names that one's line
  Nadie,   // it names no line, or one no configured clock of the serial has
  Suelto,  // not known (FichadasSinBorrar::suelto): only what a clock holds tells
};
De DeQuien(std::string_view linea, const RelojSinBorrar& reloj) {
  // A clock known by its serial alone may be any record's of it.
  if (reloj.linea.empty() || linea == reloj.linea) return De::Reloj;
  if (linea.empty()) return De::Nadie;
  return Contiene(reloj.otras, linea) ? De::Otro : De::Nadie;
}
De DeQuien(const FichadasSinBorrar& r, const RelojSinBorrar& reloj) {
  return r.suelto && !reloj.linea.empty() ? De::Suelto : DeQuien(r.linea, reloj);
}

// What the serial's file holds for the clock.
struct Eleccion {
  const FichadasSinBorrar* registro = nullptr;  // its record (it may keep nothing but a word)
  DanoSinBorrar dano = DanoSinBorrar::Ninguno;
  bool algo = false;  // the file holds something that is, or may be, the clock's
};

DanoSinBorrar DanoDeAviso(AvisoSinBorrar a) {
  switch (a) {
    case AvisoSinBorrar::Ninguno: break;
    case AvisoSinBorrar::VersionAnterior: return DanoSinBorrar::VersionAnterior;
    case AvisoSinBorrar::Indistinto: return DanoSinBorrar::Indistinto;
    case AvisoSinBorrar::Modulos: return DanoSinBorrar::SinDueno;
    case AvisoSinBorrar::Falta: return DanoSinBorrar::Falta;
  }
  return DanoSinBorrar::Ninguno;
}

Eleccion Tomada(const FichadasSinBorrar& r) {
  Eleccion e;
  e.algo = true;
  if (ConFichadas(r)) e.registro = &r;
  e.dano = DanoDeAviso(r.aviso);
  return e;
}

// The record the clock reads as its own, by the lines they name: the one
// of its line; without one, while no other configured clock reports the
// serial, the one record of no configured line (a clock moved to another
// line keeps where its ring read stood). Records of no configured line
// are otherwise told apart by what a clock holds (ConsultaSinBorrar::otros),
// and damage that may be the clock's is said.
Eleccion Elegir(const ContenidoSinBorrar& c, const RelojSinBorrar& reloj) {
  const FichadasSinBorrar* propio = nullptr;
  const FichadasSinBorrar* posterior = nullptr;
  const FichadasSinBorrar* suelto = nullptr;
  int posteriores = 0, sueltos = 0;
  bool propioDanado = false;
  // Damage that may be the clock's: a record of no line, or of another
  // serial, or lines that name no clock.
  bool sueltoDanado = !c.sinSerie.empty();
  for (const FichadasSinBorrar& r : c.registros) {
    if (r.serie != reloj.serie) {
      sueltoDanado = true;
      continue;
    }
    switch (DeQuien(r, reloj)) {
      case De::Reloj:
        propioDanado = propioDanado || propio != nullptr;
        propio = &r;
        break;
      case De::Otro: break;
      case De::Suelto: break;
      case De::Nadie:
        // A word left for a clock of a line no longer there is no one's.
        if (!ConFichadas(r)) break;
        ++sueltos;
        suelto = &r;
        if (r.posterior) {
          ++posteriores;
          posterior = &r;
        }
        break;
    }
  }
  for (const DanadoSinBorrar& d : c.danados) {
    if (d.serie != reloj.serie) sueltoDanado = true;
    else if (const De de = DeQuien(d.linea, reloj); de == De::Reloj) propioDanado = true;
    else if (de == De::Nadie) sueltoDanado = true;
  }
  const bool unico = reloj.otras.empty();
  Eleccion e;
  // Carried over from a single file written after the clock's own.
  if (unico && posteriores == 1) return Tomada(*posterior);
  if (propioDanado) {
    e.algo = true;
    e.dano = DanoSinBorrar::Falta;
    return e;
  }
  if (propio != nullptr) return Tomada(*propio);
  if (sueltos == 0 && !sueltoDanado) return e;
  e.algo = true;
  if (unico && sueltoDanado) e.dano = DanoSinBorrar::Falta;
  else if (unico && sueltos == 1) return Tomada(*suelto);
  else if (sueltoDanado) e.dano = DanoSinBorrar::Indistinto;
  return e;
}

// Whose it is is not known any more: it keeps its punches for the clock
// that holds them. `vista`: the line of the clock that showed it holds none
// of them ("": that clock took another record as its own), which learns it
// when that clock had acknowledged their erase and said it held none of
// them; otherwise the clock may be another one put on that line while this
// one's is away, its memory whole (or, after the clock said it still held
// some, with them).
FichadasSinBorrar Suelto(FichadasSinBorrar r, const std::string& vista, const std::string& ahora) {
  r.sueltoDe = r.linea;
  r.sueltoDesde = ahora;
  r.linea.clear();
  r.suelto = true;
  if (!vista.empty() && r.borradoAcusado && FichadasQuePuedenVolver(r) == 0) r.vistoPor = {vista};
  return r;
}

// A loose record the clock's read showed it does not hold learns it; true
// when every clock known to report its serial has shown so: it goes. Its
// clock acknowledged the erase of its punches, so it holds none of them but,
// at most, one whose acknowledgement it never saw; of a clock whose serial
// is not known yet (one not read yet on its line, or a port with no clock
// at all) nothing is awaited: were it the record's clock, moved there while
// another clock of the serial took its line, a single punch does not tell
// whose a record of another line is, and it would write that one again all
// the same.
bool VistoPorTodos(FichadasSinBorrar& r, const RelojSinBorrar& reloj) {
  if (!Contiene(r.vistoPor, reloj.linea)) r.vistoPor.push_back(reloj.linea);
  return std::all_of(reloj.deSuSerie.begin(), reloj.deSuSerie.end(),
                     [&](const std::string& l) { return Contiene(r.vistoPor, l); });
}

// Made loose by one of the clock's saves in its session after an erase
// their clock acknowledged (ConocidoSinBorrar::sueltosEnEspera).
bool EnEspera(const FichadasSinBorrar& r, const RelojSinBorrar& reloj) {
  return reloj.conocido && !reloj.conocido->sueltosEnEspera.empty() &&
         Contiene(reloj.conocido->sueltosEnEspera, ClaveSinBorrar(r));
}

// The serial's file was gone while the list of serials named it (or could
// not say), and this clock's record is the first of the new file: the
// records of the other clocks that may report the serial went with it, and
// each of them is left a word that says so once.
void AvisarFaltaALosOtros(const Entorno& entorno, const RelojSinBorrar& reloj, ContenidoSinBorrar& nuevo) {
  if (reloj.otras.empty()) return;
  const ListaSinBorrar lista = LeerListaSinBorrar(entorno);
  if (!lista.Listada(reloj.serie) && lista.Sabe(reloj.serie)) return;
  for (const std::string& linea : reloj.otras) {
    FichadasSinBorrar aviso;
    aviso.serie = reloj.serie;
    aviso.linea = linea;
    aviso.aviso = AvisoSinBorrar::Falta;
    nuevo.registros.push_back(std::move(aviso));
  }
}

// What stays of a serial's file beside the clock's record: every other
// record (other clocks', those of no configured line, whose clock may come
// back), and, once the clock's read showed which is its own, those of its
// line that keep punches, loose. Words left for the clock's line were said.
// Damage that cannot stay as it was stays as a damaged record of the
// serial, for whose it may be to learn it. Records of no known clock beyond
// the bound go (`descartados`), the least likely to be needed first; those
// whose clock may still hold punches of them stay in the file as drops to
// be said, with those not said yet.
ContenidoSinBorrar Resto(const ContenidoSinBorrar& c, const RelojSinBorrar& reloj, const std::string& ahora,
                         std::vector<FichadasSinBorrar>& descartados) {
  ContenidoSinBorrar r;
  r.descartados = c.descartados;
  const bool unico = reloj.otras.empty();
  const std::string tomado = reloj.tomado.value_or(std::string());
  // Made loose by this clock's session after an erase their clock
  // acknowledged: the other clocks of the serial have had no turn since to
  // show whether one is theirs.
  std::vector<size_t> enEspera;
  bool danoSuelto = !c.sinSerie.empty();
  for (const FichadasSinBorrar& f : c.registros) {
    if (f.serie != reloj.serie) {
      danoSuelto = true;
      continue;
    }
    if (!tomado.empty() && ClaveSinBorrar(f) == tomado) continue;
    if (DeQuien(f, reloj) != De::Reloj) {
      if (f.suelto && EnEspera(f, reloj)) enEspera.push_back(r.registros.size());
      r.registros.push_back(f);
    } else if (reloj.tomado && ConFichadas(f)) {
      FichadasSinBorrar suelto = Suelto(f, tomado.empty() ? reloj.linea : std::string(), ahora);
      if (!suelto.vistoPor.empty() && VistoPorTodos(suelto, reloj)) continue;
      if (!suelto.vistoPor.empty()) {
        if (reloj.conocido) reloj.conocido->sueltosEnEspera.push_back(ClaveSinBorrar(suelto));
        enEspera.push_back(r.registros.size());
      }
      r.registros.push_back(std::move(suelto));
    }
  }
  for (const DanadoSinBorrar& d : c.danados) {
    if (d.serie != reloj.serie) danoSuelto = true;
    else if (const De de = DeQuien(d.linea, reloj); de == De::Otro || (de == De::Nadie && !unico))
      r.danados.push_back(d);
  }
  if (danoSuelto && !unico) r.danados.push_back(DanoDeArchivoSinBorrar(reloj.serie));
  descartados = AcotarSueltos(r.registros, reloj, enEspera);
  for (const FichadasSinBorrar& d : descartados)
    if (const int n = FichadasQuePuedenVolver(d); n > 0)
      r.descartados.push_back(
          {reloj.serie, LineaDeSuReloj(d), n, ahora, d.ubicacion, QuedadasQuePuedenVolver(d), false});
  return r;
}

// Damage that named no clock has said all it could once a clock joins or
// leaves the list of serials.
void OlvidarSinReloj(const Entorno& entorno) {
  std::error_code ec;
  std::filesystem::remove(Carpeta(entorno) / std::string(kArchivoSinBorrarSinReloj), ec);
}

// The serial's file goes, whole or damaged, and the serial leaves the list
// first: a stop in between leaves a whole record that is not listed, never
// a listed serial without its record.
bool QuitarArchivo(const Entorno& entorno, const RelojSinBorrar& reloj, const std::filesystem::path& ruta) {
  if (reloj.conocido) reloj.conocido->archivo.reset();
  ListarSinBorrar(entorno, reloj.serie, false);
  OlvidarSinReloj(entorno);
  std::error_code ec;
  if (!std::filesystem::remove(ruta, ec)) return !ec;
  return SincronizarCarpeta(Carpeta(entorno));
}

// The records' folder, there to write in: a single file of an earlier
// version is carried over first.
bool CarpetaLista(const Entorno& entorno) {
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  std::error_code ec;
  return std::filesystem::is_directory(Carpeta(entorno), ec) || CrearCarpetaSinBorrar(Carpeta(entorno));
}

// Changes the drops the clock's serial's file keeps: `cambio` edits them
// and says whether it changed anything. The file is written, or goes with
// the last of what it kept. True when nothing was to change or the change
// is on disk.
bool CambiarDescartes(const Entorno& entorno, const RelojSinBorrar& reloj, const CambioDeDescartes& cambio) {
  const auto ruta = Ruta(entorno, reloj.serie);
  ArchivoLeido a = LeerDelReloj(ruta, reloj);
  if (!a.existe || !a.legible) return !a.existe;
  if (!cambio(a.contenido.descartados)) return true;
  if (!Vacio(a.contenido)) return EscribirDelReloj(ruta, reloj, std::move(a.contenido));
  return QuitarArchivo(entorno, reloj, ruta);
}

}  // namespace

bool CrearCarpetaSinBorrar(const std::filesystem::path& carpeta) {
  std::error_code ec;
  std::filesystem::create_directory(carpeta, ec);
  if (ec) return false;
  std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                               ec);
  return !ec && SincronizarCarpeta(CarpetaDe(carpeta));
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
  for (const std::string& serie : SeriesSinBorrar(entorno)) {
    const ArchivoLeido a = LeerPropio(entorno, RelojSinBorrar(serie));
    for (const FichadasSinBorrar& r : a.contenido.registros)
      if (r.serie == serie && ConFichadas(r)) registros.push_back(r);
  }
  return registros;
}

std::optional<FichadasSinBorrar> SinBorrarDe(const Entorno& entorno, const RelojSinBorrar& reloj) {
  return ConsultarSinBorrar(entorno, reloj).registro;
}

RelojSinBorrar RelojSinBorrarDe(const EstadoConfiguracion& config, int indice, std::string_view serie) {
  RelojSinBorrar r(serie);
  if (!TablaRelojes::IndiceValido(indice)) return r;
  const RelojConfigurado suyo = LeerReloj(config.ConfiguracionArchivo[indice]);
  r.linea = suyo.linea;
  r.ubicacion = Trim(suyo.ubicacion);
  const std::string suya = SerieCincoDigitos(serie);
  for (int i = 1; i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    if (i == indice) continue;
    const RelojConfigurado otro = LeerReloj(config.ConfiguracionArchivo[i]);
    const std::string s = Trim(otro.serie);
    if (otro.linea == r.linea) continue;
    // A clock whose serial is not known yet may report this one.
    const bool conocida = !s.empty() && s.find('_') == std::string::npos;
    const bool laMisma = conocida && SerieCincoDigitos(s) == suya;
    if ((!conocida || laMisma) && !Contiene(r.otras, otro.linea)) r.otras.push_back(otro.linea);
    if (laMisma && !Contiene(r.deSuSerie, otro.linea)) r.deSuSerie.push_back(otro.linea);
  }
  for (int i = 1; i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    if (i == indice) continue;
    const RelojConfigurado otro = LeerReloj(config.ConfiguracionArchivo[i]);
    const std::string s = Trim(otro.serie);
    const bool conocida = !s.empty() && s.find('_') == std::string::npos;
    const std::string ubicacion = Trim(otro.ubicacion);
    if ((!conocida || SerieCincoDigitos(s) == suya) && !Contiene(r.ubicacionesDeOtras, ubicacion))
      r.ubicacionesDeOtras.push_back(ubicacion);
  }
  return r;
}

ConsultaSinBorrar ConsultarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj) {
  const std::string& serie = reloj.serie;
  ConsultaSinBorrar c;
  c.archivo = ArchivoSinBorrar(serie);
  ArchivoLeido propio = LeerPropio(entorno, reloj);
  // A single file of an earlier version is still there only when it could
  // not be carried over: what it holds of the serial counts as carried over.
  ArchivoLeido anterior = LeerEn(Anterior(entorno));
  if (anterior.existe && anterior.legible) {
    ContenidoSinBorrar suyo;
    for (const FichadasSinBorrar& r : anterior.contenido.registros)
      if (r.serie == serie) suyo.registros.push_back(r);
    for (const DanadoSinBorrar& d : anterior.contenido.danados)
      if (d.serie == serie) suyo.danados.push_back(d);
    if (!Vacio(suyo) && !propio.existe) {
      propio.existe = true;
      propio.contenido = std::move(suyo);
    } else if (!Vacio(suyo) && propio.legible) {
      TrasArchivoAnterior(propio.contenido, suyo);
    }
  }
  // Whether the clock had a record: the list says it; without a list that
  // can say it (one that cannot be read or is damaged, or was so since the
  // clock was last seen, or none beside records), damage that names no
  // clock may have been the clock's, and so may a file that cannot be read.
  // Read only when the serial's file cannot tell: a clock's read costs its
  // own file, whatever the list holds.
  std::optional<ListaSinBorrar> leida;
  auto lista = [&]() -> const ListaSinBorrar& {
    if (!leida) leida = LeerListaSinBorrar(entorno);
    return *leida;
  };
  auto quizas = [&] { return lista().Listada(serie) || !lista().Sabe(serie) || !lista().existe; };
  // A single file that cannot be read may hold a record of the clock newer
  // than anything the folder holds.
  auto anteriorIlegible = [&] {
    if (!anterior.existe || anterior.legible || !quizas()) return false;
    c.dano = DanoSinBorrar::Ilegible;
    c.detalle = anterior.porque;
    c.archivo = std::string(kArchivoSinBorrarAnterior);
    return true;
  };
  if (propio.existe) {
    // The serial's file: whole, or damaged, or unreadable.
    if (!propio.legible) {
      c.dano = DanoSinBorrar::Ilegible;
      c.detalle = propio.porque;
      return c;
    }
    const Eleccion e = Elegir(propio.contenido, reloj);
    if (e.registro != nullptr) {
      c.registro = *e.registro;
      c.clave = ClaveSinBorrar(*e.registro);
    }
    for (const FichadasSinBorrar& r : propio.contenido.registros)
      if (r.serie == serie && &r != e.registro && ConFichadas(r)) c.otros.push_back(r);
    for (const SueltoDescartado& d : propio.contenido.descartados)
      if (d.serie == serie && d.dicho && !d.quedadas.empty()) c.descartados.push_back(d);
    c.dano = e.dano;
    // Other clocks' records alone: the clock has none.
    if (e.algo || !Vacio(propio.contenido)) {
      if (c.dano == DanoSinBorrar::Ninguno) anteriorIlegible();
      return c;
    }
  }
  std::error_code ec;
  const bool sinCarpeta = Existe(Carpeta(entorno)) && !std::filesystem::is_directory(Carpeta(entorno), ec);
  if (anteriorIlegible()) return c;
  if (sinCarpeta) {
    if (quizas()) {
      c.dano = DanoSinBorrar::Ilegible;
      c.detalle = PorQueNoSeLee(Ruta(entorno, serie));
    }
  } else if (lista().Listada(serie) ||
             (quizas() && (!anterior.contenido.sinSerie.empty() ||
                           Existe(Carpeta(entorno) / std::string(kArchivoSinBorrarSinReloj))))) {
    c.dano = DanoSinBorrar::Falta;
  } else if (!lista().Sabe(serie)) {
    c.detalle = lista().PorQueNoSabe();
    c.dano = c.detalle.empty() ? DanoSinBorrar::ListaDanada : DanoSinBorrar::ListaIlegible;
  }
  return c;
}


bool GuardarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj, const FichadasSinBorrar& registro,
                      const CambioDeDescartes& descartes) {
  if (!CarpetaLista(entorno)) return false;
  const auto ruta = Ruta(entorno, reloj.serie);
  // Read whatever the clock: a record of another clock of the serial, or
  // of one taken out for a while, stays beside it.
  const ArchivoLeido a = LeerDelReloj(ruta, reloj);
  if (a.existe && !a.legible) return false;
  std::vector<FichadasSinBorrar> descartados;
  ContenidoSinBorrar nuevo = Resto(a.contenido, reloj, MomentoSuelto(entorno), descartados);
  if (!a.existe) AvisarFaltaALosOtros(entorno, reloj, nuevo);
  FichadasSinBorrar propio = registro;
  propio.serie = reloj.serie;
  propio.linea = reloj.linea;
  propio.ubicacion = reloj.ubicacion;
  propio.posterior = false;
  propio.suelto = false;
  nuevo.registros.insert(nuevo.registros.begin(), std::move(propio));
  if (descartes) descartes(nuevo.descartados);
  if (!EscribirDelReloj(ruta, reloj, std::move(nuevo))) return false;
  AnotarSueltosDescartados(entorno, reloj, descartados);
  // Listed once its record is on disk, when it joins: a stop in between
  // leaves a whole record whose serial is not listed, which is used.
  if (!a.existe) {
    ListarSinBorrar(entorno, reloj.serie, true);
    OlvidarSinReloj(entorno);
  }
  return true;
}

bool GuardarSinBorrar(const Entorno& entorno, const FichadasSinBorrar& registro) {
  RelojSinBorrar reloj(registro.serie);
  reloj.linea = registro.linea;
  reloj.ubicacion = registro.ubicacion;
  return GuardarSinBorrar(entorno, reloj, registro);
}

bool CambiarArchivoSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                             const std::function<bool(ContenidoSinBorrar&)>& cambio) {
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  const auto ruta = Ruta(entorno, reloj.serie);
  ArchivoLeido a = LeerDelReloj(ruta, reloj);
  if (!a.existe) return true;
  if (!a.legible) return false;
  if (!cambio(a.contenido)) return true;
  return EscribirDelReloj(ruta, reloj, std::move(a.contenido));
}

bool CambiarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::function<bool(FichadasSinBorrar&)>& cambio) {
  return CambiarArchivoSinBorrar(entorno, reloj, [&](ContenidoSinBorrar& c) {
    const Eleccion e = Elegir(c, reloj);
    return e.registro != nullptr && cambio(c.registros[static_cast<size_t>(e.registro - c.registros.data())]);
  });
}

bool OlvidarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj) {
  const std::string& serie = reloj.serie;
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  const auto ruta = Ruta(entorno, serie);
  const ArchivoLeido a = LeerDelReloj(ruta, reloj);
  const bool unico = reloj.otras.empty();
  // A file that is gone while the list names the serial: another clock of
  // the serial is still to be told its record may be missing.
  if (!a.existe && !unico) return true;
  // One that cannot be read goes whole when it can only be this clock's.
  if (!a.legible && !unico) return false;
  if (a.legible) {
    std::vector<FichadasSinBorrar> descartados;
    const ContenidoSinBorrar resto = Resto(a.contenido, reloj, MomentoSuelto(entorno), descartados);
    if (!Vacio(resto)) {
      if (!EscribirDelReloj(ruta, reloj, resto)) return false;
      AnotarSueltosDescartados(entorno, reloj, descartados);
      return true;
    }
  }
  return QuitarArchivo(entorno, reloj, ruta);
}

bool NoLasTieneSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj,
                         const std::vector<std::string>& claves) {
  if (claves.empty()) return true;
  const auto ruta = Ruta(entorno, reloj.serie);
  ArchivoLeido a = LeerDelReloj(ruta, reloj);
  if (!a.existe || !a.legible) return !a.existe;
  ContenidoSinBorrar& c = a.contenido;
  bool cambio = false;
  std::vector<FichadasSinBorrar> quedan;
  for (FichadasSinBorrar& r : c.registros) {
    if (r.serie == reloj.serie && (r.suelto || DeNingunReloj(r, reloj)) && Contiene(claves, ClaveSinBorrar(r))) {
      cambio = cambio || r.conservadas.has_value() || !Contiene(r.vistoPor, reloj.linea) || !r.suelto;
      // What its clock said it still held after the erase were punches made
      // meanwhile, as its read showed: none of the record's can come back.
      r.conservadas.reset();
      // One of the line its clock was on before that line was edited is
      // then as one of its line now: loose, until every clock known to
      // report the serial has shown it does not hold its punches.
      if (!r.suelto) r = Suelto(std::move(r), reloj.linea, MomentoSuelto(entorno));
      if (VistoPorTodos(r, reloj)) {
        cambio = true;
        continue;
      }
    }
    quedan.push_back(std::move(r));
  }
  if (!cambio) return true;
  c.registros = std::move(quedan);
  if (!Vacio(c)) return EscribirDelReloj(ruta, reloj, std::move(c));
  RelojSinBorrar solo(reloj.serie);
  solo.conocido = reloj.conocido;
  return OlvidarSinBorrar(entorno, solo);
}

bool SoltarSinBorrar(const Entorno& entorno, const RelojSinBorrar& reloj) {
  // A clock known by its serial alone is the only one its records may be of.
  if (reloj.linea.empty()) return OlvidarSinBorrar(entorno, reloj);
  RelojSinBorrar ninguno = reloj;
  ninguno.tomado = std::string();
  return OlvidarSinBorrar(entorno, ninguno);
}

bool RepartirSueltosSinBorrar(const Entorno& entorno, std::string_view serie, const std::vector<std::string>& lineas) {
  if (Existe(Anterior(entorno)) && !MigrarSinBorrar(entorno)) return false;
  const auto ruta = Ruta(entorno, serie);
  const ArchivoLeido a = LeerEn(ruta);
  if (!a.existe || !a.legible) return false;
  // Every configured line is another's: what none of them is, is no one's.
  RelojSinBorrar todos(serie);
  todos.otras = lineas;
  // Whole records stay, whatever line they name: what a clock holds tells
  // whose each is. Damage cannot tell it.
  ContenidoSinBorrar quedan;
  quedan.descartados = a.contenido.descartados;
  bool sueltos = !a.contenido.sinSerie.empty();
  for (const FichadasSinBorrar& r : a.contenido.registros) {
    if (r.serie == serie) quedan.registros.push_back(r);
    else sueltos = true;
  }
  for (const DanadoSinBorrar& d : a.contenido.danados) {
    if (d.serie == serie && DeQuien(d.linea, todos) == De::Otro) quedan.danados.push_back(d);
    else sueltos = true;
  }
  if (!sueltos) return false;
  for (const std::string& linea : lineas) {
    auto suya = [&](const auto& x) { return x.linea == linea; };
    if (std::any_of(quedan.registros.begin(), quedan.registros.end(), suya) ||
        std::any_of(quedan.danados.begin(), quedan.danados.end(), suya))
      continue;
    FichadasSinBorrar aviso;
    aviso.serie = std::string(serie);
    aviso.linea = linea;
    aviso.aviso = AvisoSinBorrar::Indistinto;
    quedan.registros.push_back(std::move(aviso));
  }
  return EscribirLineasSecretas(ruta, LineasSinBorrar(quedan));
}

std::vector<SueltoDescartado> DescartesPorDecir(const Entorno& entorno, const RelojSinBorrar& reloj) {
  if (reloj.serie.empty()) return {};
  const ArchivoLeido a = LeerDelReloj(Ruta(entorno, reloj.serie), reloj);
  std::vector<SueltoDescartado> r;
  for (const SueltoDescartado& d : a.contenido.descartados) {
    if (d.serie != reloj.serie) continue;
    // What a return did is said at the clock it came back at.
    if (!d.dicho || (d.vuelta && DeSuReloj(d.serie, d.vuelta->linea, d.vuelta->ubicacion, reloj))) r.push_back(d);
  }
  return r;
}

bool DescartesDichos(const Entorno& entorno, const RelojSinBorrar& reloj,
                     const std::vector<SueltoDescartado>& dichos) {
  if (dichos.empty()) return true;
  return CambiarDescartes(entorno, reloj, [&](std::vector<SueltoDescartado>& quedan) {
    bool cambio = false;
    for (const SueltoDescartado& d : dichos) {
      const auto i = std::find(quedan.begin(), quedan.end(), d);
      if (i == quedan.end()) continue;
      cambio = true;
      if (i->quedadas.empty()) quedan.erase(i);
      else i->dicho = true;
    }
    // Of the drops said, those whose punches may come back stay, the
    // newest, within the bound; one that goes was said already. A return
    // still to be said stays whatever the bound.
    std::vector<size_t> dichas;
    for (size_t i = 0; i < quedan.size(); ++i)
      if (quedan[i].dicho && !quedan[i].vuelta && quedan[i].serie == reloj.serie) dichas.push_back(i);
    if (dichas.size() > kSueltosPorSerie) {
      std::stable_sort(dichas.begin(), dichas.end(),
                       [&](size_t x, size_t y) { return quedan[x].momento < quedan[y].momento; });
      dichas.resize(dichas.size() - kSueltosPorSerie);
      std::sort(dichas.rbegin(), dichas.rend());
      for (const size_t i : dichas) quedan.erase(quedan.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return cambio;
  });
}

CambioDeDescartes VueltaDeDescartes(const Entorno& entorno, const RelojSinBorrar& reloj,
                                    const std::vector<SueltoDescartado>& vueltos, int escritas) {
  // One return is one thing to say, however many drops gave those punches:
  // the first of them still kept keeps it, and the others go.
  std::optional<VueltaDeDescarte> vuelta;
  if (escritas > 0) vuelta = VueltaDeDescarte{escritas, MomentoSuelto(entorno), reloj.linea, reloj.ubicacion};
  return [vueltos, vuelta](std::vector<SueltoDescartado>& quedan) {
    bool cambio = false;
    bool anotada = !vuelta.has_value();
    for (const SueltoDescartado& d : vueltos) {
      const auto i = std::find(quedan.begin(), quedan.end(), d);
      if (i == quedan.end()) continue;
      cambio = true;
      if (anotada) {
        quedan.erase(i);
        continue;
      }
      i->quedadas.clear();
      i->vuelta = vuelta;
      anotada = true;
    }
    return cambio;
  };
}

bool DescartesVueltos(const Entorno& entorno, const RelojSinBorrar& reloj,
                      const std::vector<SueltoDescartado>& vueltos, int escritas) {
  if (vueltos.empty()) return true;
  return CambiarDescartes(entorno, reloj, VueltaDeDescartes(entorno, reloj, vueltos, escritas));
}

bool DeSuReloj(std::string_view serie, const std::string& linea, const std::string& ubicacion,
               const RelojSinBorrar& reloj) {
  if (serie != reloj.serie || reloj.linea.empty()) return false;
  if (linea == reloj.linea) return ubicacion.empty() || ubicacion == reloj.ubicacion;
  // The clock's line was edited since, or another clock of the serial took
  // it: what the record tells of its clock names this one alone.
  if (!ubicacion.empty()) return ubicacion == reloj.ubicacion && !Contiene(reloj.ubicacionesDeOtras, ubicacion);
  // Without a location, a line no configured clock has, while no other may
  // report the serial.
  return !linea.empty() && reloj.otras.empty();
}

bool DeSuReloj(const FichadasSinBorrar& r, const RelojSinBorrar& reloj) {
  return DeSuReloj(r.serie, LineaDeSuReloj(r), r.ubicacion, reloj);
}

namespace {

// The moves and new locations of MudarSinBorrar in the serial's file `c`.
// True when anything changed.
bool Mudar(ContenidoSinBorrar& c, const std::string& serie, const std::vector<CambioDeLinea>& cambios) {
  const size_t n = c.registros.size();
  // The change each record's clock went through, if any.
  std::vector<const CambioDeLinea*> de(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    const FichadasSinBorrar& r = c.registros[i];
    const std::string& linea = LineaDeSuReloj(r);
    if (r.serie != serie || linea.empty()) continue;
    for (const CambioDeLinea& m : cambios)
      if (m.serie == serie && m.antes == linea && (r.ubicacion.empty() || r.ubicacion == m.ubicacionAntes)) {
        de[i] = &m;
        break;
      }
  }
  // The line each record that names one names after the moves. Two that
  // would name the same one would make both the clock's there, or neither:
  // one that moves into another's stays where it is, and so, in turn, may
  // one whose line that one keeps.
  std::vector<std::string> lineas(n);
  for (size_t i = 0; i < n; ++i) {
    const FichadasSinBorrar& r = c.registros[i];
    lineas[i] = de[i] != nullptr && !r.suelto ? de[i]->despues : r.linea;
  }
  const auto nombrada = [&](size_t i) {
    for (size_t j = 0; j < n; ++j)
      if (j != i && c.registros[j].serie == serie && !c.registros[j].suelto && lineas[j] == lineas[i]) return true;
    return std::any_of(c.danados.begin(), c.danados.end(),
                       [&](const DanadoSinBorrar& d) { return d.serie == serie && d.linea == lineas[i]; });
  };
  for (bool otra = true; otra;) {
    otra = false;
    for (size_t i = 0; i < n; ++i)
      if (!c.registros[i].suelto && lineas[i] != c.registros[i].linea && nombrada(i)) {
        lineas[i] = c.registros[i].linea;
        otra = true;
      }
  }
  bool cambio = false;
  for (size_t i = 0; i < n; ++i) {
    FichadasSinBorrar& r = c.registros[i];
    if (r.serie != serie) continue;
    if (de[i] != nullptr) {
      if (!r.ubicacion.empty() && r.ubicacion != de[i]->ubicacionDespues) {
        r.ubicacion = de[i]->ubicacionDespues;
        cambio = true;
      }
      std::string& linea = r.suelto ? r.sueltoDe : r.linea;
      const std::string& nueva = r.suelto ? de[i]->despues : lineas[i];
      if (linea != nueva) {
        linea = nueva;
        cambio = true;
      }
    }
    for (std::string& visto : r.vistoPor)
      if (const auto mudada = LineaMudada(cambios, serie, visto)) {
        visto = *mudada;
        cambio = true;
      }
  }
  // A return still to be said follows the clock it came back at.
  for (SueltoDescartado& d : c.descartados) {
    if (d.serie != serie || !d.vuelta) continue;
    VueltaDeDescarte& v = *d.vuelta;
    const auto m = std::find_if(cambios.begin(), cambios.end(), [&](const CambioDeLinea& x) {
      return x.serie == serie && x.antes == v.linea && (v.ubicacion.empty() || v.ubicacion == x.ubicacionAntes);
    });
    if (m == cambios.end()) continue;
    const VueltaDeDescarte antes = v;
    v.linea = m->despues;
    if (!v.ubicacion.empty()) v.ubicacion = m->ubicacionDespues;
    cambio = cambio || v != antes;
  }
  return cambio;
}

}  // namespace

std::vector<std::string> MudarSinBorrar(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios) {
  std::vector<std::string> series, fallidos;
  for (const CambioDeLinea& m : cambios)
    if (!Contiene(series, m.serie)) series.push_back(m.serie);
  for (const std::string& serie : series)
    if (!CambiarArchivoSinBorrar(entorno, RelojSinBorrar(serie),
                                 [&](ContenidoSinBorrar& c) { return Mudar(c, serie, cambios); }))
      fallidos.push_back(ArchivoSinBorrar(serie));
  return fallidos;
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
    if (auto serie = SerieDeArchivoSinBorrar(e.path())) enCarpeta.push_back(std::move(*serie));
  // In the same order each time, whatever order the folder gives.
  std::sort(enCarpeta.begin(), enCarpeta.end());
  for (const std::string& s : enCarpeta) agregar(s);
  const ArchivoLeido anterior = LeerEn(Anterior(entorno));
  for (const FichadasSinBorrar& r : anterior.contenido.registros) agregar(r.serie);
  for (const DanadoSinBorrar& d : anterior.contenido.danados) agregar(d.serie);
  return series;
}

}  // namespace vw
