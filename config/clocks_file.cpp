#include "config/clocks_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "config/configured_clock.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// Texts for the operator, Windows-1252 (\xE1 á, \xED í).
std::string NombreParaMensaje(const std::filesystem::path& archivo) {
  return Win1252DeUtf8(archivo.string());
}

std::string MensajeIlegible(const std::filesystem::path& archivo) {
  return "No se pudo leer el archivo de relojes " + NombreParaMensaje(archivo) +
         ". No se modificar\xE1 hasta que pueda leerse.";
}

std::string MensajeExcedentes(int cantidad) {
  return "El archivo de relojes tiene m\xE1s de " + std::to_string(kMaxRelojes) +
         " relojes. Se usan los primeros " + std::to_string(kMaxRelojes) + "; las " +
         std::to_string(cantidad) + " l\xEDneas siguientes quedan en el archivo sin cambios.";
}

bool Existe(const std::filesystem::path& archivo) {
  std::error_code error;
  return !archivo.empty() && std::filesystem::exists(archivo, error);
}

// A field 12 without a blank at its second character or later has lost its
// option number (or is empty): it gets the default.
void RepararFormato(ConfiguracionReloj& r) {
  r[campo::FormatoRegistro] = FormatoNormalizado(r[campo::FormatoRegistro]);
}

// No file: nothing to read and nothing the writer could harm; the file
// holds no clock.
ResultadoLecturaRelojes SinArchivo(EstadoConfiguracion& estado) {
  estado.ArchivoIlegible = false;
  estado.LineasSinReloj.clear();
  estado.TablaEnArchivo.Vaciar();
  estado.ContenidoEnArchivo.reset();
  return {};
}

// The file's lines, or nothing (and the state marked) when it cannot be read.
std::optional<std::vector<std::string>> LineasDelArchivo(EstadoConfiguracion& estado,
                                                         ResultadoLecturaRelojes& resultado) {
  resultado.existe = true;
  auto contenido = LeerArchivo(estado.ArchivoConfiguracion);
  if (!contenido) {
    estado.ArchivoIlegible = true;
    resultado.mensaje = MensajeIlegible(estado.ArchivoConfiguracion);
    return std::nullopt;
  }
  estado.ArchivoIlegible = false;
  estado.LineasExcedentes.clear();
  estado.LineasSinReloj.clear();
  estado.ContenidoEnArchivo = *contenido;
  resultado.leido = true;
  auto lineas = PartirLineas(*contenido);
  resultado.lineas = static_cast<int>(lineas.size());
  return lineas;
}

// Both readers walk the lines the same way: once the table is full every
// further line is kept aside verbatim; a line that gives a clock takes the
// next record and remembers where it stood, and one without a serial (an
// empty line, a free record, a comment, garbage) is kept aside for the
// writer, in front of the clock line that follows it.
template <typename TomarLinea>
void RecorrerLineas(EstadoConfiguracion& estado, const std::vector<std::string>& lineas,
                    ResultadoLecturaRelojes& resultado, TomarLinea tomar) {
  int registros = 0;
  size_t sinLugar = estado.LineasSinReloj.size();  // the first kept line no clock line followed yet
  for (const auto& linea : lineas) {
    if (registros == kMaxRelojes) {
      estado.LineasExcedentes.push_back(linea);
      continue;
    }
    const LineaPartida partida = PartirLineaConfiguracion(linea);
    if (partida.registro.Libre()) {
      if (!linea.empty()) ++resultado.lineasSinReloj;
      estado.LineasSinReloj.push_back({EstadoConfiguracion::kAlFinal, linea});
      continue;
    }
    if (partida.piezas > kCamposReloj) ++resultado.lineasConTextoDeMas;
    if (partida.textoFinalIgnorado) ++resultado.lineasIncompletas;
    ++registros;
    // The lines kept aside since the last clock line stood in front of this one.
    for (; sinLugar < estado.LineasSinReloj.size(); ++sinLugar) estado.LineasSinReloj[sinLugar].antesDe = registros;
    tomar(linea, partida, registros);
  }
  for (const auto& linea : estado.LineasExcedentes) resultado.lineasExcedentes += !linea.empty();
  if (resultado.lineasExcedentes > 0) resultado.mensaje = MensajeExcedentes(resultado.lineasExcedentes);
}


// A new reading gives each record the identity of the record the file gave
// before (as last read or written) that is the same clock:
// - a line as it was: the one at the same place first, then any other with
//   the same content not taken yet (lines removed or added around it);
// - a line changed (a field edited by hand, a serial learnt over "_____"):
//   among the clocks left between the same neighbours that kept their
//   lines, one of the same serial (or "_____" before), in their order: the
//   one on the same line (port, speed, telephone or address) first, then
//   the one at the same place. Two clocks of one serial keep their own
//   identities and their order.
// Any other line (a clock put in, another serial where a clock was) is
// another clock to whoever held an old one: it gets a new identity.
void ConservarIds(EstadoConfiguracion& estado, const TablaRelojes& antes) {
  // One reader repairs field 12 and the other does not: a line is the same
  // whichever of them read it.
  const auto misma = [](const ConfiguracionReloj& a, const ConfiguracionReloj& b) {
    if (a.id == 0 || a.Libre()) return false;
    ConfiguracionReloj x = a, y = b;
    RepararFormato(x);
    RepararFormato(y);
    return x == y;
  };
  const auto mismaSerie = [](const ConfiguracionReloj& a, const ConfiguracionReloj& b) {
    if (a.id == 0 || a.Libre()) return false;
    const std::string& serie = a[campo::NumeroSerie];
    return serie == b[campo::NumeroSerie] || serie == kSerieDesconocida;
  };
  const auto mismaLinea = [&mismaSerie](const ConfiguracionReloj& a, const ConfiguracionReloj& b) {
    return mismaSerie(a, b) && a[campo::Puerto] == b[campo::Puerto] && a[campo::Velocidad] == b[campo::Velocidad] &&
           a[campo::Telefono] == b[campo::Telefono];
  };
  TablaRelojes& tabla = estado.ConfiguracionArchivo;
  const int cantidad = estado.CantConfig;
  // For each record read, the place in `antes` whose identity it took (0:
  // none yet).
  std::vector<int> de(static_cast<size_t>(cantidad) + 2, 0);
  std::vector<bool> tomado(kMaxRelojes + 2, false);
  const auto tomar = [&](int i, int j) {
    tabla[i].id = antes[j].id;
    de[static_cast<size_t>(i)] = j;
    tomado[static_cast<size_t>(j)] = true;
  };
  for (int i = 1; i <= cantidad; ++i) {
    tabla[i].id = 0;
    if (misma(antes[i], tabla[i])) tomar(i, i);
  }
  for (int i = 1; i <= cantidad; ++i) {
    for (int j = 1; j <= kMaxRelojes && de[static_cast<size_t>(i)] == 0; ++j)
      if (!tomado[static_cast<size_t>(j)] && misma(antes[j], tabla[i])) tomar(i, j);
  }
  // A changed line is looked for among the old clocks between the places
  // its nearest neighbours that found theirs came from, after the last one
  // found, so no two records cross.
  const auto buscar = [&](const auto& igual) {
    for (int i = 1; i <= cantidad; ++i) {
      if (de[static_cast<size_t>(i)] != 0) continue;
      int desde = 0, hasta = kMaxRelojes + 1;
      for (int k = i - 1; k >= 1 && desde == 0; --k) desde = de[static_cast<size_t>(k)];
      for (int k = i + 1; k <= cantidad && hasta == kMaxRelojes + 1; ++k)
        if (de[static_cast<size_t>(k)] != 0) hasta = de[static_cast<size_t>(k)];
      for (int j = desde + 1; j < hasta; ++j) {
        if (tomado[static_cast<size_t>(j)] || !igual(antes[j], tabla[i])) continue;
        tomar(i, j);
        break;
      }
    }
  };
  buscar(mismaLinea);
  buscar(mismaSerie);
  for (int i = 1; i <= cantidad; ++i)
    if (tabla[i].id == 0) tabla[i].id = estado.NuevoId();
}

// What both readers do once the lines are in the saved table: the records
// close up, keep their identities where their lines did not change, and
// the table is what the file holds.
void TerminarLectura(EstadoConfiguracion& estado, const TablaRelojes& antes) {
  estado.CantConfig = CompactarTabla(estado.ConfiguracionArchivo);
  ConservarIds(estado, antes);
  estado.TablaEnArchivo = estado.ConfiguracionArchivo;
}

}  // namespace

std::filesystem::path RutaArchivoConfiguracion(const Entorno& entorno) {
  return entorno.Archivo(kArchivoRelojes);
}

ResultadoLecturaRelojes LeerConfiguraciones(EstadoConfiguracion& estado) {
  ResultadoLecturaRelojes resultado;
  if (!Existe(estado.ArchivoConfiguracion)) return SinArchivo(estado);
  const auto lineas = LineasDelArchivo(estado, resultado);
  if (!lineas) return resultado;

  // The reading replaces the saved table whole: a record the file no longer
  // holds, or a field a short line does not supply, must not live on from
  // an earlier reading.
  const TablaRelojes antes = estado.TablaEnArchivo;
  estado.ConfiguracionArchivo.Vaciar();
  RecorrerLineas(estado, *lineas, resultado,
                 [&](const std::string&, const LineaPartida& partida, int indice) {
                   ConfiguracionReloj& r = estado.ConfiguracionArchivo[indice];
                   r = partida.registro;
                   r.lineaEnArchivo = indice;
                   RepararFormato(r);
                 });
  TerminarLectura(estado, antes);
  resultado.relojes = estado.CantConfig;
  return resultado;
}

ResultadoLecturaRelojes RecargarConfiguraciones(EstadoConfiguracion& estado) {
  ResultadoLecturaRelojes resultado;
  if (!Existe(estado.ArchivoConfiguracion)) return SinArchivo(estado);
  const auto lineas = LineasDelArchivo(estado, resultado);
  if (!lineas) return resultado;

  const TablaRelojes antes = estado.TablaEnArchivo;
  estado.ConfiguracionArchivo.Vaciar();
  estado.CantConfig = 0;
  const int relojActual = estado.RelojActual;
  RecorrerLineas(estado, *lineas, resultado,
                 [&](const std::string& linea, const LineaPartida&, int indice) {
                   ParsearLineaConfiguracion(estado, linea, indice);
                   estado.ConfiguracionArchivo[indice].lineaEnArchivo = indice;
                 });
  TerminarLectura(estado, antes);
  estado.RelojActual = relojActual == 0 ? 1 : relojActual;
  resultado.relojes = estado.CantConfig;
  return resultado;
}

bool ParsearLineaConfiguracion(EstadoConfiguracion& estado, std::string_view linea, int indice) {
  if (!TablaRelojes::IndiceValido(indice)) return false;
  const LineaPartida partida = PartirLineaConfiguracion(linea);
  estado.ConfiguracionArchivo[indice] = partida.registro;
  return !partida.registro.Libre();
}

ResultadoGrabacion GrabarConfiguraciones(EstadoConfiguracion& estado, const TablaRelojes& trabajo,
                                         const AntesDeEscribir& antesDeEscribir) {
  // The commit is made on a copy and taken only once the file holds it:
  // the program's clocks never hold what the file does not, for whatever
  // writes the saved table next to write it.
  EstadoConfiguracion nuevo = estado;
  const bool habiaRelojes = nuevo.ConfiguracionArchivo.EnUso() > 0;
  ConfirmarConfiguraciones(nuevo, trabajo);
  ResultadoGrabacion resultado = GrabarTablaGuardada(nuevo, habiaRelojes, antesDeEscribir);
  if (resultado.Ok()) {
    estado = std::move(nuevo);
  } else {
    resultado.menusHabilitados = estado.CantConfig > 0;
  }
  return resultado;
}

ResultadoGrabacion GrabarTablaGuardada(EstadoConfiguracion& estado, bool habiaRelojes,
                                       const AntesDeEscribir& antesDeEscribir) {
  using Accion = ResultadoGrabacion::Accion;
  ResultadoGrabacion resultado;
  resultado.menusHabilitados = estado.CantConfig > 0;
  const auto& archivo = estado.ArchivoConfiguracion;

  if (estado.ArchivoIlegible) {
    resultado.accion = Accion::Rechazado;
    resultado.mensaje = MensajeIlegible(archivo);
    return resultado;
  }
  if (estado.ConfiguracionArchivo == estado.TablaEnArchivo) return resultado;

  std::vector<std::string> lineas;
  auto sinReloj = estado.LineasSinReloj.begin();
  // The kept lines that stood in front of the clock line `lugar` of the
  // file, or of one before it (a clock removed since).
  auto conservarAntesDe = [&](int lugar) {
    for (; sinReloj != estado.LineasSinReloj.end() && sinReloj->antesDe <= lugar; ++sinReloj)
      lineas.push_back(sinReloj->linea);
  };
  for (int i = 1; i <= estado.CantConfig; ++i) {
    const ConfiguracionReloj& r = estado.ConfiguracionArchivo[i];
    // A clock the file did not have comes after every clock it had, but
    // before what followed the file's last clock line.
    conservarAntesDe(r.lineaEnArchivo > 0 ? r.lineaEnArchivo : EstadoConfiguracion::kAlFinal - 1);
    for (int n = 1; n <= kCamposReloj; ++n) {
      if (!CampoGrabable(r[n])) {
        resultado.accion = Accion::Rechazado;
        resultado.mensaje = "El reloj " + r[campo::NumeroSerie] +
                            " tiene un \"^\" o un salto de l\xEDnea en el campo " + std::to_string(n) +
                            ". No se graba el archivo de relojes.";
        return resultado;
      }
    }
    lineas.push_back(LineaConfiguracion(r));
  }
  conservarAntesDe(EstadoConfiguracion::kAlFinal);
  lineas.insert(lineas.end(), estado.LineasExcedentes.begin(), estado.LineasExcedentes.end());

  // Without clocks: only the removal of the last clock the file held
  // changes the file (an empty table that was never filled says nothing
  // about it), which is deleted unless it keeps lines of another program's
  // besides the clocks.
  const bool otrasLineas = std::any_of(lineas.begin(), lineas.end(), [](const std::string& l) {
    return l.find_first_not_of(" \t") != std::string::npos;
  });
  if (estado.CantConfig == 0 && !habiaRelojes) return resultado;
  if (estado.CantConfig == 0 && !otrasLineas) {
    std::error_code error;
    std::filesystem::remove(archivo, error);
    if (error) {
      resultado.accion = Accion::Fallido;
      resultado.mensaje = "No se pudo eliminar el archivo de relojes " + NombreParaMensaje(archivo) + ".";
      return resultado;
    }
    estado.TablaEnArchivo = estado.ConfiguracionArchivo;
    estado.LineasSinReloj.clear();
    estado.ContenidoEnArchivo.reset();
    resultado.accion = Accion::Eliminado;
    return resultado;
  }

  if (antesDeEscribir) {
    std::string motivo = antesDeEscribir(estado, UnirLineas(lineas));
    if (!motivo.empty()) {
      resultado.accion = Accion::Fallido;
      resultado.mensaje = std::move(motivo);
      return resultado;
    }
  }
  if (archivo.empty() || !EscribirLineas(archivo, lineas)) {
    resultado.accion = Accion::Fallido;
    resultado.mensaje = "No se pudo grabar el archivo de relojes " + NombreParaMensaje(archivo) +
                        "; queda como estaba.";
    return resultado;
  }
  estado.TablaEnArchivo = estado.ConfiguracionArchivo;
  estado.ContenidoEnArchivo = UnirLineas(lineas);
  resultado.accion = Accion::Grabado;
  return resultado;
}

ResultadoGrabacion GrabarConfiguracionesGuardadas(EstadoConfiguracion& estado) {
  // The records keep their places (a session holds its clock by its place),
  // and their identities: nothing is free among them but by a fault.
  estado.CantConfig = CompactarTabla(estado.ConfiguracionArchivo);
  estado.AsegurarIds();
  // A file that held clocks the saved table no longer holds (a clock a
  // quick action lent, written by another window, given back) holds none
  // again.
  return GrabarTablaGuardada(estado, estado.TablaEnArchivo.EnUso() > 0);
}

bool ArchivoRelojesCambiado(const EstadoConfiguracion& estado) {
  if (estado.ArchivoConfiguracion.empty()) return false;
  if (!Existe(estado.ArchivoConfiguracion)) return estado.ContenidoEnArchivo.has_value();
  const auto contenido = LeerArchivo(estado.ArchivoConfiguracion);
  return !contenido || contenido != estado.ContenidoEnArchivo;
}

}  // namespace vw
