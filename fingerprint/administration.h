#pragma once
// The procedures of the fingerprint administration window, apart from its
// controls: choosing a clock and a sensor (the pass-through), closing and
// disconnecting, enrolment, verification, the check of a disk template,
// the module list and its deletions, the transfers between the module and
// the template files. What they show goes through a small view; what they
// ask goes through the dialogs; so each runs in a test without a window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fingerprint/module_line.h"
#include "fingerprint/module_operations.h"
#include "link/clock_in_hand.h"
#include "fingerprint/template_file.h"

namespace vw::huella {

// Colours of the notice (0xBBGGRR).
inline constexpr uint32_t kAmarillo = 0x00FFFF;
inline constexpr uint32_t kCian = 0xFFFF00;
inline constexpr uint32_t kVerde = 0x00FF00;
inline constexpr uint32_t kRojo = 0x0000FF;
inline constexpr uint32_t kGris = 0xC0C0C0;  // "DESCONOCIDO"

// The text and colour of a verification verdict.
struct VeredictoVerificacion {
  std::string texto;
  uint32_t color = kAmarillo;
};
VeredictoVerificacion TextoVeredicto(uint8_t bandera);

// What the procedures show in the window.
class VistaHuellas {
 public:
  virtual ~VistaHuellas() = default;
  virtual void Estado(const std::string& /*texto*/) {}                 // "Status del proceso"
  virtual void Aviso(const std::string& /*texto*/, uint32_t /*color*/) {}  // the notice, shown
  virtual void OcultarAviso() {}
  virtual void Ocupado(bool /*si*/) {}                                  // the hourglass
  virtual void Progreso(int /*valor*/, int /*maximo*/) {}
  virtual void SinProgreso() {}
  // The window the procedures' questions stand over (none: the dialogs
  // choose).
  virtual const QWidget* Ventana() const { return nullptr; }
};

// How a clock choice ended.
enum class FinEleccion {
  Elegido,           // relaying to a sensor (or a module on the clock's own line)
  SinConexion,       // text 2029
  SinLector,         // text 2043
  GeneracionAnterior,  // the clock's modules are the older generation's
  SinCambio,         // the previous clock would not stop relaying
};

struct EstadoEleccion {
  int EquipoSeleccionado = 0;
  bool ModoDirecto = false;       // no pass-through commands ("/hsr", or an enroller)
  int SensoresEquipo = 0;         // 256 sensor 1, 1 sensor 2
  bool Sensor1Responde = false;
  bool Sensor2Responde = false;
  int sensorElegido = 0;
  bool moduloEnLinea = false;     // PX, R57: the module is on the clock's line
};

class AdministracionHuellas {
 public:
  AdministracionHuellas(Enlace& e, VistaHuellas& vista, const Cancelacion& cancelar);

  OperacionesModulo& Modulo() { return modulo_; }
  const ArchivosHuella& Archivos() const { return archivos_; }
  EstadoEleccion& Eleccion() { return eleccion_; }

  // Window marks.
  bool ListaSensorLeida = false;
  bool RecargarSensor = true;
  bool RecargarDisco = true;
  bool PararProceso = false;
  std::vector<FilaParametro> TablaParametrosSensor;
  ListaModulo listaModulo;

  // Whether a command on the chosen clock's module may take the line now;
  // while a session or another window's command holds it the command is
  // refused before it asks or sends anything, and that is said without a
  // box that waits (LineaParaComando). Every command below that reaches
  // the module begins with it; a window asks it before its own questions.
  bool LineaLibreParaModulo();

  // Choosing a clock, a sensor; closing (false: the window stays open);
  // disconnecting.
  FinEleccion ElegirEquipo(int indice);
  bool ElegirSensor(int sensor);
  bool Cerrar();
  bool Desconectar();
  // The keep-alive of the clock relaying its line; nothing when the line
  // is in the middle of an exchange.
  void MantenerVivo();

  // The module list (nothing while it is current, or with no clock).
  bool LeerUsuariosDelSensor();
  // Enrolment of a new finger for the id typed, the screen name and the
  // finger marked; the name may be taken from the file. The person's file
  // must be read whole; it takes the new template only once the module
  // took the person's templates with it, and a refusal is said.
  void Enrolar(const std::string& perId, std::string& nombrePantalla, int dedo);
  // Verification of a finger against the id typed: the verdict's flag.
  std::optional<uint8_t> Verificar(const std::string& perId);
  // A template record from a person's file (384 bytes and LF) checked
  // against a finger, stored in the module under an id no person has and
  // removed afterwards.
  std::optional<uint8_t> VerificarTemplateDeDisco(std::string_view registro);
  // Module deletions.
  void BorrarPersonas(const std::vector<uint32_t>& ids);
  bool BorrarTodas();
  // Transfers; the rows processed leave `ids`. Saving writes a person's
  // file only from a read that brought as many templates as the list
  // showed (read again when the line may have garbled it); otherwise the
  // file stays as it was, and that is said. Sending
  // works on its own copy of each person's file, stops at a full or silent
  // module or at "Parar"; a person whose file cannot be read whole is not
  // touched in the module, nor one whose delete the module did not
  // confirm; a person whose upload ended short is taken out of the module
  // again; the end message says who was not added and why, and names
  // every person the module no longer holds.
  int GuardarEnDisco(std::vector<UsuarioModulo>& seleccion, const std::function<void(std::size_t)>& hecho = {});
  int EnviarAlSensor(std::vector<int64_t>& ids, const std::function<void(std::size_t)>& hecho = {});
  // The module parameters of the technician's tab: read into
  // TablaParametrosSensor, written from it.
  bool TraerParametros();
  bool EnviarParametros();

 private:
  // Says once, at the end of the outermost operation, that the module did
  // not answer in it, unless the operation already said so.
  class AvisoModulo;
  // What became of a person's templates sent in place of what the module
  // held of them: deleted first, and only once the module confirmed that
  // uploaded, then committed when the first `enteros` records (all, when
  // none is named) were stored, or else what was stored taken out again.
  // A module found holding something else than each record once is
  // cleared and sent the person once more; the second time it is only
  // cleared.
  struct Reemplazo {
    FinBorrado borrado = FinBorrado::SinRespuesta;
    ResultadoSubida subida;  // nothing went while the delete is not confirmed
    bool fijado = false;     // committed
    bool retirado = false;   // what was stored, uncommitted, was taken out again

    bool Borrado() const { return borrado == FinBorrado::Confirmado; }
    bool Entero() const { return Borrado() && subida.fin == FinSubida::Completa && fijado; }
    // The module no longer holds the person: deleted, and nothing of what
    // was sent left there.
    bool SinHuellas() const {
      return Borrado() && !fijado && (retirado || (subida.guardados == 0 && !subida.dudosa));
    }
  };
  Reemplazo ReemplazarEnModulo(uint32_t id, std::string_view templates, int enteros, const bool* parar = nullptr,
                               const std::function<void()>& porTemplate = {});
  // Leaves the clock of a choice no sensor answered: relaying off, no
  // clock chosen, no list.
  void SoltarEquipo();
  // The steps of an enrolment (enrolment.cpp).
  std::optional<uint32_t> IdentificadorEnrolable(const std::string& perId);
  bool PrepararEnrolamiento(uint32_t id, std::string& nombrePantalla);
  ResultadoEscaneo EscanearHuellaNueva(uint32_t id);
  void ConservarHuellaNueva(uint32_t id, int calidad, const std::string& nombrePantalla, int dedo);
  void GuardarHuellaNueva(uint32_t id, int calidad, const std::string& nombrePantalla, int dedo);
  std::string TextoHuellaNoGuardada(uint32_t id, int previas, const Reemplazo& r);
  std::string TextoSinModulo() const;
  bool Intentos(const std::string& comando, int veces, double pausa = 0);
  // The pass-through write that relays the clock's line to the sensor
  // chosen; none for a module on the clock's own line or none chosen.
  const char* Relevo() const;
  // The sensor bits of clock record `indice`; the clock as read becomes
  // the one relaying.
  std::string TraerProtectedVarsDelEquipo(int indice);
  bool PreguntarReintento();
  void Mensaje(const std::string& texto, const std::string& titulo = "", int icono = 0);

  Enlace& e_;
  VistaHuellas& vista_;
  const Cancelacion& cancelar_;
  OperacionesModulo modulo_;
  ArchivosHuella archivos_;
  EstadoEleccion eleccion_;
  // The clock chosen, as its parameter read found it: the pass-through
  // commands, the keep-alive and the module's packets go to it, on its own
  // line, whatever clock the connection reached since.
  RelojEnMano equipo_;
  LineaDeModulo linea_;
  ResultadoEnlace ultimoPaso_;  // the last pass-through write that failed
  int operaciones_ = 0;      // operations in course (nested ones included)
  bool faltaDicha_ = false;  // the operation in course already said the module did not answer
};

}  // namespace vw::huella
