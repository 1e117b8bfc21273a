#pragma once
// The procedures of the older fingerprint window (`ABMHuellasOld`), apart
// from its controls: the clock and sensor choice through the clock's
// pass-through, closing, the keep-alive, the persons on the module's
// active sensor (download, identify, enrolment, data change, deletions),
// the person files on disk (save, the disk grid, upload one or all, the
// employee-file export), the module configuration and the data-field
// captions. The two grids and the window's status texts are kept here; the
// window shows them. Questions and messages go through the dialogs, so
// every procedure runs in a test without a window.
//
// Where the module is asked to change something, the grids, the person
// files and the sensor lists change only once the module confirmed it,
// and the active-sensor mark moves only when the clock relayed to it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_list.h"
#include "fingerprint/module_exchange.h"
#include "fingerprint/module_line.h"
#include "fingerprint/older_commands.h"
#include "fingerprint/older_module_config.h"
#include "fingerprint/pass_through.h"
#include "fingerprint/person_grid.h"
#include "link/clock_in_hand.h"
#include "platform/dialogs.h"

namespace vw::huella::anterior {

// What the procedures show while they run.
class VistaHuellasAnterior {
 public:
  virtual ~VistaHuellasAnterior() = default;
  virtual void Ocupado(bool /*si*/) {}  // the hourglass
  // A progress bar (1 the download's, 2 the upload's); a negative maximum
  // hides it.
  virtual void Progreso(int /*barra*/, int /*valor*/, int /*maximo*/) {}
  // The grids or texts changed in the middle of an operation.
  virtual void Refrescar() {}
  // The window the procedures' prompts stand over (none: the dialogs
  // choose).
  virtual const QWidget* Ventana() const { return nullptr; }
};

// The hourglass, for as long as it lives.
class PunteroOcupado {
 public:
  explicit PunteroOcupado(VistaHuellasAnterior& v) : v_(v) { v_.Ocupado(true); }
  ~PunteroOcupado() { v_.Ocupado(false); }
  PunteroOcupado(const PunteroOcupado&) = delete;
  PunteroOcupado& operator=(const PunteroOcupado&) = delete;

 private:
  VistaHuellasAnterior& v_;
};

// The switches of the command line, lower-cased and searched as
// substrings: "/hsr" a module wired to the PC, "/rsh" no module at all,
// "/monitor" the traffic log.
struct ModosVentanaAnterior {
  bool ModoDirecto = false;
  bool ModoSinSensor = false;
  bool MonitorHuellas = false;
};
ModosVentanaAnterior ModosDeLineaComandos(std::string_view lineaComandos);

inline constexpr int kIntentosPaso = 5;
inline constexpr int64_t kIntervaloMantenerMs = kIntervaloMantenerReleMs;
// An enrolment sends its request again after silence or a reply it does
// not expect, this many times at most.
inline constexpr int kReenviosEnrolamiento = 5;

enum class FinEleccionAnterior {
  Elegido,
  SinConexion,       // text 2029: the clock did not relay
  SinLector,         // text 2043
  GeneracionActual,  // the clock's modules are of the current generation: the other window
  SinCambio,         // the previous clock would not stop relaying
};

enum class FinEnrolamiento { Enrolado, Rechazado, Cancelado, SinRespuesta, Invalido };

// A person identified on the sensor.
struct PersonaIdentificada {
  uint16_t id = 0;
  uint16_t dedo = 0;
  std::string nombreDedo;
  CamposPersona campos;
};

// The finger names by index ("Meñique izquierdo" ... "Meñique derecho").
const std::array<std::string, 10>& NombresDedos();
// The hex view of a record: lines of 32 hex digits, each ended by CR LF.
std::string VistaHexadecimal(std::string_view registro);
// Why the row of person `id` holds no record to keep: the module was not
// read after the person's enrolment.
std::string TextoSinLeer(const std::string& id);
// The fingerprint detail of a disk row (`MostrarDetalleDeHuellas`); empty
// for a row without a record.
std::string DetalleDeHuellas(const FilaPersona& fila);
// What is said of a command whose answer was lost and whose outcome could
// not be read back: "No se supo si el sensor " & `hecho` (what the command
// does, "borró las huellas de la persona 7"), and why in brackets when
// given.
std::string TextoSinSaber(const std::string& hecho, const std::string& porque = {});

class AdministracionHuellasAnterior {
 public:
  AdministracionHuellasAnterior(Enlace& e, ListaFija<10>& titulos, VistaHuellasAnterior& vista,
                                const Cancelacion& cancelar, ModosVentanaAnterior modos);

  ModuloAnterior& Modulo() { return modulo_; }
  const ModosVentanaAnterior& Modos() const { return modos_; }

  // The window's state.
  int EquipoElegido = 0;        // the clock record, 0 none
  int SensoresDelEquipo = 0;    // 256 sensor 1, 1 sensor 2, 257 both
  bool Sensor1Habilitado = false;
  bool Sensor2Habilitado = false;
  int SensorActivo = 0;         // the bold button: 0 none, 1 or 2
  bool TabsHabilitados = false;
  bool PararBajada = false;
  bool PararEnvio = false;
  bool Bajando = false;         // the download's STOP is enabled
  bool Enviando = false;        // the upload's STOP is enabled
  GrillaPersonas sensor;        // Grid(0)
  GrillaPersonas disco;         // Grid(1)
  std::string Label6;           // the sensor grid's count
  std::string Capturadas;       // the download's progress
  std::string EstadoMemoria;    // lblMemoryStatus
  std::string Label12;          // the disk grid's count

  // Whether a command on the chosen clock's module may take the line now;
  // while a session or another window's command holds it the command is
  // refused before it asks or sends anything, and that is said without a
  // box that waits (LineaParaComando). Every command below that reaches
  // the module begins with it.
  bool LineaLibreParaModulo();

  // Clock and sensors.
  FinEleccionAnterior ElegirEquipo(int indice);
  bool ElegirSensor(int sensor);
  // False when the window must stay open (the clock did not restore).
  bool Cerrar();
  // The clock's keep-alive, a minute after the last packet or keep-alive;
  // nothing while an exchange waits on the line.
  void MantenerVivo();
  // The active sensor's list file name ("FPA", "FPB" or "FPx" & serial & ".TXT").
  std::string NombreLista() const;
  void CargarListaDeSensor();
  bool GuardarListaDeSensor();

  // Persons on the module.
  // The memory status line; the exchange's result (a reply that is not
  // the status fails it).
  ResultadoModulo MostrarEstadoMemoria();
  // Every person on the active sensor into the grid, their files and the
  // sensor's list; the persons that could not be read are named, and the
  // list keeps every person it held that the module still may hold.
  void BajarHuellas();
  std::optional<PersonaIdentificada> Verificar();
  bool BorrarDelSensor(std::size_t fila);        // Delete on the sensor grid
  void BorrarUnaPersona(const std::string& id);  // "Borrar las huellas de esta persona"
  void BorrarTodas();
  // The finger marked (0 to 9), none when no finger is marked.
  FinEnrolamiento Enrolar(const std::string& perId, const CamposPersona& campos, std::optional<int> dedo);
  bool CambiarDatos(const std::string& perId, const CamposPersona& campos);

  // Person files.
  void GuardarHuellas();
  void MostrarHuellasDeDisco();
  // The file of disk row `fila`'s person deleted, after asking in a box
  // that holds nobody (a session may be streaming another clock under the
  // window): the person of the row pressed, found again by its id when
  // the answer comes. `hecho` runs once the answer was acted on, with
  // whether the file went; not at all when nothing was asked (a row
  // without its file) or the administration went meanwhile.
  void BorrarArchivoDeDisco(std::size_t fila, std::function<void(bool)> hecho = {});
  bool EnviarUnaPersona(const std::string& id);
  int EnviarTodas();
  // Company 00's employee file written from the disk rows as they are now;
  // one already there is replaced only after asking, in a box that holds
  // nobody. `hecho` gets whether it was written, when it was.
  void ExportarLegajos(std::function<void(bool)> hecho = {});

  // The module configuration: the values shown, nothing when none could
  // be read; a write sends the values typed (false when nothing was sent).
  std::optional<ConfiguracionLeida> GetModCfg();
  bool SendModCfg(const std::array<std::string, kValoresConfiguracion>& textos);
  bool HayConfiguracion() const { return configuracion_.has_value(); }

  // The data-field captions 1 to 10; at loading an empty one becomes
  // "Dato" & its number, and is kept so.
  std::string Titulo(int i) const { return titulos_[i]; }
  void CambiarTitulo(int i, std::string texto);

 private:
  bool Paso(const char* comando, int veces = kIntentosPaso, double pausa = 0);
  // The pass-through write that relays to the active sensor; none without one.
  const char* Relevo() const;
  void LedsReposo(Led led1, ModoLed m1, ColorLed c1, Led led2, ModoLed m2, ColorLed c2);
  void Mensaje(const std::string& texto, const std::string& titulo = "", Icono icono = Icono::Ninguno);
  bool Preguntar(const std::string& texto, const std::string& titulo);
  std::string TextoDeFallo(const ResultadoModulo& r) const;

  // The download (older_download.cpp): the walk of the module's persons
  // and what it learnt.
  struct Bajada;
  void RecorrerModulo(Bajada& b);
  // The id of the person stored after the walk's cursor, its read asked
  // again when the module refuses it; nothing, with why, when it could
  // not be had.
  std::optional<uint16_t> SiguientePersona(Bajada& b, std::string& fallo);
  // Reads person `id` into the grid. A person the list named
  // (`almacenada`) that cannot be read is named; an id read by itself that
  // the module does not hold is marked empty.
  bool BajarPersona(uint16_t id, Bajada& b, bool almacenada);
  std::optional<std::string> BajarRegistro(uint16_t id, Bajada& b, ResultadoModulo& fallo);
  // The rows the sensor's list held before (`antes`) that were not read
  // and that the module was not shown to have lost go back into the grid.
  void ConservarLista(const std::vector<FilaPersona>& antes, const Bajada& b);
  std::string ResumenBajada(const Bajada& b, int conservadas) const;

  // Sends `pedido`, a command that changes what the module holds, and
  // never takes a lost answer for a refusal nor sends the command again
  // blindly: when its answer did not come whole (the line dropped under it,
  // silence, a damaged response) the line is made the clock's again and
  // `hecho` reads back whether the module now holds what the command
  // asked, its module errors unshown; the command goes once more only
  // where the module does not. True once the module answered that it did
  // it, or was found to hold it; false when it refused it or was not
  // reached (found without it twice), ultimoEnvio_ the command's last
  // exchange; nothing when what it holds could not be read, ultimoEnvio_
  // the read's failure (`hecho` leaves it so). The exchange's failures, a
  // line that could not be made the clock's among them, are not shown: the
  // caller says them (DecirFallo, TextoSinSaber).
  std::optional<bool> CambiarEnModulo(const Paquete& pedido, const std::function<std::optional<bool>()>& hecho);
  // Person `id`'s record as the module holds it; empty when it holds no
  // such person, nothing when it could not be read (ultimoEnvio_ says
  // why). Module errors are not shown.
  std::optional<std::string> RegistroEnModulo(uint16_t id);
  // A read-back for CambiarEnModulo: whether person `id`'s record as the
  // module holds it (RegistroEnModulo: empty when it holds no such person)
  // is what `hecho` asks.
  std::function<std::optional<bool>()> PersonaEnModulo(uint16_t id, std::function<bool(const std::string&)> hecho);
  // Person `id`'s fingerprints deleted from the module: true once it did;
  // why not, or that it is not known, said.
  bool BorrarDelModulo(uint16_t id);
  // Says why `r` failed, as the exchange says it while its failures are
  // shown; a line that could not be made the clock's too, unless this
  // operation said it already.
  void DecirFallo(ResultadoModulo r);
  // What CambiarEnModulo gave (`hecho`), said when it is not done: why
  // (DecirFallo), or that it is not known whether the module `que` (what
  // the command does), `resto` after it. True when done.
  bool CambioHecho(const std::optional<bool>& hecho, const std::string& que, const std::string& resto = {});

  // Deletes the file of person `id`, whose rows read `clave`; false, said,
  // when it could not be deleted.
  bool BorrarArchivoDeDisco(const std::string& clave, uint16_t id);
  // Writes the person files of these rows; false, said, when one could
  // not be written.
  bool GrabarFilas(const std::vector<FilaPersona>& filas);
  // Removes the sensor-grid row of the person whose id reads `clave`.
  void QuitarDelSensor(const std::string& clave);
  void ContarSensor();
  void ContarDisco();
  // What became of a disk person offered to the module.
  enum class EnvioDeDisco {
    Enviada,            // the module took its record
    EnviadaSinHuellas,  // taken, its file holding no fingerprints, as the module held none of the person
    Fallida,            // refused, or the module not reached (ultimoEnvio_ says which)
    ConservaHuellas,    // not sent: its file holds no fingerprints, and the module holds the person's
    SinSaber,           // not sent: its file holds no fingerprints, and the module's could not be read
    // Sent, and whether the module stored it is not known: its answer did
    // not come, and what the module holds of the person could not be read
    // (ultimoEnvio_ says why).
    QuizaGuardada,
  };
  EnvioDeDisco EnviarFilaDeDisco(const FilaPersona& fila, std::string& porque);
  // Whether the module holds fingerprints of person `id`; nothing, with
  // why in `porque` (and the exchange in ultimoEnvio_), when it could not
  // be read.
  std::optional<bool> TieneHuellasEnModulo(uint16_t id, std::string& porque);
  // Stores `registro`, person `id`'s record, in the module (CambiarEnModulo:
  // a module may refuse a person it holds, so a store whose answer was
  // lost is read back, never sent again blindly).
  std::optional<bool> GuardarEnModulo(uint16_t id, std::string_view registro);
  // What the end message says of a file with no fingerprints.
  std::string TextoSinHuellas(const FilaPersona& fila, EnvioDeDisco fin, const std::string& porque) const;
  void CopiarAlSensor(const FilaPersona& fila);

  Enlace& e_;
  // The clock chosen, as its parameter read found it: the pass-through
  // commands, the keep-alive and the module's packets go to it, on its own
  // line, whatever clock the connection reached since.
  RelojEnMano equipo_;
  ResultadoEnlace ultimoPaso_;  // the last pass-through write that failed
  ListaFija<10>& titulos_;
  VistaHuellasAnterior& vista_;
  const Cancelacion& cancelar_;
  ModosVentanaAnterior modos_;
  MonitorHuella monitor_;
  LineaDeModulo linea_;
  ModuloAnterior modulo_;
  std::optional<std::string> configuracion_;  // the data of the last block read
  ResultadoModulo ultimoEnvio_;               // of the last command that changes the module
  // The line that could not be made the clock's in this operation was
  // said (antesDeEnviar, DecirFallo).
  bool sinLineaDicha_ = false;
  Vigencia vida_;                             // answers to its questions that hold nobody
};

}  // namespace vw::huella::anterior
