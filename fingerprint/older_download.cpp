// The download of every person on the older module's active sensor into
// the sensor grid, their person files and the sensor's list.
//
// The module is walked one person at a time: the list read names the
// person stored after the last one found, and that person's record is read
// by its id. An exchange that fails does not end the walk: a record that
// cannot be read names its person, and a list read that cannot be had has
// the id right after the last person read by itself, so the walk goes on
// from there. Only a module that stops answering altogether (several
// exchanges in a row; a person's status answered in between does not show
// that it still gives records), a line that is gone, the operator's
// cancel or "STOP" end it early. Silence is said once, in the download's
// summary. The sensor's list then keeps every person it held
// that the module was not shown to have lost: a read that failed is no
// sign of that.
#include <algorithm>

#include "fingerprint/older_administration.h"
#include "fingerprint/older_module_listing.h"
#include "fingerprint/person_files.h"
#include "link/link_support.h"

namespace vw::huella::anterior {

namespace {

// Reads of one person, or of the list, asked before it is given up.
constexpr int kLecturasPersona = 3;
// Exchanges in a row that the module leaves unanswered before the download
// takes it for gone (each costs the whole wait).
constexpr int kSilenciosSeguidos = 3;

}  // namespace

struct AdministracionHuellasAnterior::Bajada {
  // A person the download could not read: by its id, or, when the list did
  // not say who it is, as the person stored after `tras`.
  struct NoLeida {
    std::optional<uint16_t> id;
    uint16_t tras = 0;
    std::string porque;
  };

  int cantidad = 0;          // the persons the module counts
  ListadoDelModulo listado;  // the ids shown to hold nobody
  uint16_t cursor = 0;       // the last id the walk reached
  // Persons read, persons named unread and places of the list whose person
  // is not known: the walk ends when they make the module's count.
  int contadas = 0;
  std::vector<NoLeida> noLeidas;
  int silencios = 0;   // exchanges in a row left unanswered
  // The exchange that ended the walk before the module's count.
  std::optional<ResultadoModulo> corte;
  bool parada = false;  // "STOP"
  std::vector<std::string> leidas;  // the ids read whole

  // One exchange of the walk: silence is counted, a line that is gone or
  // the operator's cancel ends the walk.
  void Anotar(const ResultadoModulo& r) {
    silencios = r.fin == FinEnvio::SinRespuesta ? silencios + 1 : 0;
    if (r.fin == FinEnvio::Linea || r.fin == FinEnvio::SinLinea || r.fin == FinEnvio::Cancelado ||
        silencios >= kSilenciosSeguidos)
      corte = r;
  }
  // A person's status (1416): its answer says nothing of whether the
  // module still gives records, only its failure counts.
  void AnotarEstado(const ResultadoModulo& r) {
    if (FalloDeTransporte(r)) Anotar(r);
  }
  bool Cortada() const { return corte.has_value(); }
  // A later list read gave `persona`: a place whose person was not known,
  // with nobody between it and `persona`, was that person.
  void Resolver(uint16_t persona) {
    for (auto n = noLeidas.begin(); n != noLeidas.end();) {
      if (!n->id && listado.SinPersonas(uint32_t{n->tras} + 1, uint32_t{persona} - 1)) {
        n = noLeidas.erase(n);
        --contadas;
      } else {
        ++n;
      }
    }
  }
};

std::optional<std::string> AdministracionHuellasAnterior::BajarRegistro(uint16_t id, Bajada& b,
                                                                       ResultadoModulo& fallo) {
  const ResultadoModulo estado = modulo_.GetPersonStatus(id, kTodosLosDedos, 0);
  b.AnotarEstado(estado);
  if (b.Cortada()) {
    fallo = estado;
    return std::nullopt;
  }
  EsperarSegundos(e_, 0.1);
  const ResultadoModulo r = modulo_.GetPerson(id, kTodosLosDedos, 0);
  b.Anotar(r);
  if (!r || r.opcode != opcode::Persona) {
    fallo = r;
    return std::nullopt;
  }
  return ArmarRegistroPersona(modulo_.Valores().DatosPersona, modulo_.Valores().DatosBiometricos);
}

bool AdministracionHuellasAnterior::BajarPersona(uint16_t id, Bajada& b, bool almacenada) {
  ResultadoModulo fallo;
  for (int intento = 0; intento < kLecturasPersona; ++intento) {
    if (const auto registro = BajarRegistro(id, b, fallo)) {
      FilaPersona fila = FilaDeRegistro(*registro);
      fila.Id = std::to_string(id);
      b.leidas.push_back(fila.Id);
      sensor.Agregar(std::move(fila));
      return true;
    }
    if (FalloDeTransporte(fallo) || b.Cortada()) break;  // asking again would only wait again
    const bool noAlmacenada =
        fallo.lectura == LecturaRespuesta::ResultadoError && modulo_.Valores().CodigoResultado == kPersonaNoAlmacenada;
    if (noAlmacenada && !almacenada) {
      b.listado.Ausente(id);
      return false;
    }
  }
  if (almacenada) b.noLeidas.push_back({id, 0, TextoDeFallo(fallo)});
  return false;
}

std::optional<uint16_t> AdministracionHuellasAnterior::SiguientePersona(Bajada& b, std::string& fallo) {
  for (int intento = 0; intento < kLecturasPersona; ++intento) {
    const ResultadoModulo r = modulo_.GetPerson(b.cursor, kReferenciaListado, 1);
    b.Anotar(r);
    if (r && r.opcode == opcode::Persona) {
      const DatosPersonaLeidos leidos = LeerDatosPersona(modulo_.Valores().DatosPersona);
      if (leidos.id > b.cursor) return leidos.id;
      // Not a person after the cursor: taking it would list persons again.
      fallo = "el m\xF3" "dulo devolvi\xF3 la persona " + std::to_string(leidos.id);
      continue;
    }
    fallo = TextoDeFallo(r);
    if (FalloDeTransporte(r) || b.Cortada()) break;
  }
  return std::nullopt;
}

void AdministracionHuellasAnterior::RecorrerModulo(Bajada& b) {
  while (b.contadas < b.cantidad && b.cursor < kIdPersonaMaximo) {
    Capturadas =
        std::to_string(b.contadas + 1) + " de " + std::to_string(b.cantidad) + " personas con huellas capturadas";
    std::string fallo;
    if (const auto siguiente = SiguientePersona(b, fallo)) {
      b.listado.Siguiente(b.cursor, *siguiente);
      b.Resolver(*siguiente);
      b.cursor = *siguiente;
      ++b.contadas;
      EsperarSegundos(e_, 0.1);
      BajarPersona(b.cursor, b, true);
    } else if (!b.Cortada()) {
      // Who comes next is not known: the id right after the cursor is read
      // by itself, and the walk goes on from it.
      const uint16_t tras = b.cursor;
      b.cursor = static_cast<uint16_t>(b.cursor + 1);
      ++b.contadas;
      if (BajarPersona(b.cursor, b, false)) b.Resolver(b.cursor);
      else b.noLeidas.push_back({std::nullopt, tras, fallo});
    }
    vista_.Progreso(1, std::min(b.contadas, b.cantidad), b.cantidad);
    vista_.Refrescar();
    if (b.Cortada()) break;
    if (PararBajada) {
      PararBajada = false;
      b.parada = true;
      break;
    }
    EsperarSegundos(e_, 0.1);
  }
  // As many persons as the module counts, each one known: nobody after the last.
  const bool todasConocidas = std::none_of(b.noLeidas.begin(), b.noLeidas.end(), [](const Bajada::NoLeida& n) { return !n.id; });
  if (!b.Cortada() && !b.parada && b.contadas >= b.cantidad && todasConocidas) b.listado.NadieDespues(b.cursor);
}

void AdministracionHuellasAnterior::ConservarLista(const std::vector<FilaPersona>& antes, const Bajada& b) {
  for (const FilaPersona& f : antes) {
    const auto id = IdDeTexto(f.Id);
    if (!id || sensor.Buscar(f.Id) || b.listado.SinPersona(*id)) continue;
    sensor.Agregar(f);
  }
  sensor.Ordenar(0);
}

std::string AdministracionHuellasAnterior::ResumenBajada(const Bajada& b, int conservadas) const {
  std::string texto = "Se bajaron huellas de " + std::to_string(b.leidas.size()) + " personas";
  if (!b.noLeidas.empty()) {
    texto += "\r\nNo se pudo leer";
    for (std::size_t k = 0; k < b.noLeidas.size(); ++k) {
      const Bajada::NoLeida& n = b.noLeidas[k];
      const std::string quien = n.id                ? "la persona " + std::to_string(*n.id)
                                : n.tras == 0       ? std::string("la primera persona")
                                                    : "la persona que sigue a la " + std::to_string(n.tras);
      texto += (k == 0 ? " " : "; ") + quien + " (" + n.porque + ")";
    }
  }
  if (b.Cortada() && b.contadas < b.cantidad)
    texto += "\r\nNo se pidieron " + std::to_string(b.cantidad - b.contadas) + " personas: " + TextoDeFallo(*b.corte);
  if (conservadas > 0)
    texto += "\r\nQuedan en la lista del sensor, con sus archivos anteriores, " + std::to_string(conservadas) +
             " personas que no se leyeron";
  return texto;
}

void AdministracionHuellasAnterior::BajarHuellas() {
  const LineaDeModulo::Operacion operacion(linea_);
  if (EquipoElegido == 0 || !LineaLibreParaModulo()) return;
  PunteroOcupado puntero(vista_);
  // The grid is cleared only once the module told how many it holds.
  if (const ResultadoModulo estado = MostrarEstadoMemoria(); !estado) {
    if (!estado.avisado)
      Mensaje("No se bajaron huellas: " + TextoDeFallo(estado), e_.textos[434], Icono::Exclamacion);
    return;
  }
  const std::vector<FilaPersona> antes = sensor.Filas();
  sensor.Limpiar();
  Bajada b;
  b.cantidad = modulo_.Valores().PersonasEnModulo;
  Label6 = "Leyendo huellas registradas. Aguarde un instante...";
  vista_.Progreso(1, 0, b.cantidad);
  EsperarSegundos(e_, 0.5);
  Bajando = true;
  vista_.Refrescar();
  // What the module refuses, and its silence, are said once, in the
  // summary, with who it was.
  modulo_.MostrarErroresModulo = false;
  modulo_.MostrarSilencios = false;
  RecorrerModulo(b);
  modulo_.MostrarErroresModulo = true;
  modulo_.MostrarSilencios = true;
  Bajando = false;
  // What was read replaces its rows; the others stay unless the module was
  // shown not to hold them.
  std::vector<FilaPersona> leidas;
  for (const FilaPersona& f : sensor.Filas())
    if (!f.Id.empty()) leidas.push_back(f);
  ConservarLista(antes, b);
  vista_.Progreso(1, 0, -1);
  ContarSensor();
  Capturadas.clear();
  vista_.Refrescar();
  Mensaje(ResumenBajada(b, sensor.Personas() - static_cast<int>(leidas.size())));
  GuardarListaDeSensor();
  GrabarFilas(leidas);
}

}  // namespace vw::huella::anterior
