#pragma once
// The clocks editor `Config` without its window: one clock record of the
// editor's own copy of the saved table shown at a time in the boxes, the
// selector, adding and deleting, the option boxes, the field handlers, the
// validation and the apply, accept and cancel that end in a commit or in
// the copy taken anew. A session meanwhile reads and writes the saved table
// alone; what it changes there is laid under the copy (CopiaRelojes) where
// the operator left it alone. The window only mirrors this state into its
// controls and hands each control's event to the handler of the same name;
// questions and messages go through the program's dialogs, and a question
// never holds a session's wait on the line.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/clock_tables.h"
#include "config/kept_for_clock.h"
#include "clockeditor/clock_validation.h"
#include "clockeditor/editor_copy.h"
#include "clockeditor/option_boxes.h"
#include "core/shell_state.h"
#include "platform/dialogs.h"
#include "platform/entorno.h"
#include "platform/folder_lock.h"

namespace vw {

// Where each box sits (tab 0 equipment, 1 files, 2 other, 3 layout) and its
// help line; the telephone box's help names an address on a network port.
int PestanaDeCaja(Caja caja);
int AyudaDeCaja(Caja caja, bool puertoRed);
// Where each option box sits and its help line (0 for the boxes without
// one: 17 and 18), and its caption slot (0: a fixed caption).
struct CasillaOpcion {
  int pestana;
  int ayuda;
  int titulo;
};
const CasillaOpcion& DatosCasilla(int indice);
inline constexpr int kCasillaEncriptado = 7;
inline constexpr int kCasillaPonerEnHora = 10;
inline constexpr int kCasillaComedor = 13;

// The speeds offered, in order (text slots and literals as the list shows
// them), and the ports: "IP" then 1 to 19.
std::vector<std::string> VelocidadesOfrecidas(const TablaTextos& textos);
std::vector<std::string> PuertosOfrecidos();

class EditorConfig {
 public:
  EditorConfig(EstadoShell& shell, EstadoConfiguracion& config, const Entorno& entorno);

  // The folder lock the save takes (null: none, as in most tests).
  void UsarCerrojo(CerrojoCarpeta* cerrojo) { cerrojo_ = cerrojo; }
  // Told after every write of the clocks file whether clocks are configured
  // (the main window's Comunicaciones, Listados and Avanzado menus).
  std::function<void(bool hayRelojes)> alGrabar;

  // Form_Load: the modem commands get their defaults when the first is empty.
  void Cargar();
  // Form_Activate: the opening work, once per showing (until cancel or the
  // deletion of the last clock clear it). The messages of the record it
  // shows (a card list longer than its clock holds) wait for
  // TomarAvisosApertura: the window says them once it stands.
  void Abrir();
  std::vector<std::string> TomarAvisosApertura();
  // What is kept for each clock an Aplicar moves to another line or gives
  // another location (config/kept_for_clock.h) follows it, whatever stops
  // the program between the clocks file and the moves: told right before
  // the clocks file is written with the moves and the file's new bytes, to
  // note them (false: they could not be noted, and the file is not
  // written); then, after the write, and before each Aplicar for what a
  // stop left noted, to carry out the moves noted if the clocks file is the
  // one they were noted for, or drop them. It gives the names of the files
  // that could not be rewritten, which the editor says.
  std::function<bool(const std::vector<CambioDeLinea>&, const std::string& contenido)> alAnotarMudanza;
  std::function<std::vector<std::string>()> alCumplirMudanza;
  // Told when a refused record of another clock is shown in place of the
  // one in hand, before the message that names it.
  std::function<void()> alMostrarOtro;
  // Told when an answer that came after its question (Eliminar, Examinar,
  // the close) changed what the window shows, and when the window is to
  // close on such an answer.
  std::function<void()> alRefrescar;
  std::function<void()> alCerrar;
  // A session of this program runs. It works on the clocks' records by
  // their place in the table and goes from one to the next: a write that
  // moved, removed or re-addressed one under it would send its next
  // commands to another clock, so none is written meanwhile.
  std::function<bool()> sesionEnCurso;
  bool Activado() const { return activado_; }

  // The saved table changed under the editor (a reading of the file, a
  // session's write, another window's), or a connection read a clock's own
  // values: it is laid under the copy (CopiaRelojes::Fusionar), and the
  // record in hand shows anew the fields the operator left alone. Nothing
  // when nothing was looked at anew; otherwise what the merge could not
  // take as it is, one notice for the window to say over itself (with
  // nothing to hold: its timer may run inside a session's wait).
  std::optional<std::vector<vw::Mensaje>> RevisarGuardada();

  // Event handlers.
  void Seleccionar(int indice0);                    // ComboRel_Click
  void Agregar();                                   // Agregar_Click: a new clock, not yet applied
  // Eliminar_Click: the question (and those after it when no clock is
  // left) holds nobody; its answer acts on the record it named, found by
  // its identity, whatever is shown then. The window is told through
  // alRefrescar, or alCerrar when it is to close.
  void Eliminar();
  void CambiarCaja(Caja caja, const std::string& texto);  // typing (the Change handlers)
  void ElegirPuerto(const std::string& texto);      // CFPuerto_Click
  void ElegirVelocidad(const std::string& texto);   // CFVelocidad_Click
  void ElegirFormato(const std::string& texto);     // CFFormatoReg_Click
  void SalirDeCaja(Caja caja);                      // the LostFocus handlers
  void F1Formato();                                 // F1 in the layout box
  void MarcarCasilla(int indice, bool marcada);     // filtro_Click
  void ElegirTipo(int indice);                      // CTipo_Click
  // ExamReg, ExamExc, ExamEvn: the file dialog holds nobody; the name
  // chosen goes into the box it was asked for while that clock is shown.
  void Examinar(Caja caja);
  // Aplicar writes the copy, with the saved table laid under it first, or
  // says why it does not: while a session runs nothing is written (the
  // changes stay here); what the merge could not take as it is is said,
  // and nothing is written until Aplicar is pressed again.
  bool Aplicar();                                   // false: the window stays (NoCerrar)
  bool Aceptar();                                   // true: the window closes
  bool Cancelar();                                  // true: the window closes
  // The window's close (Cancelar, Esc, the close box). Outside a wait on
  // the line it is Cancelar; inside one, a question it needs is put up in a
  // box that holds nobody and the window closes on its answer (alCerrar).
  enum class FinCierre { Cerrar, Quedar, Preguntando };
  FinCierre PedirCierre();
  // Before every quick device action (IrAConectar without the connection):
  // every changed record is validated. False when a record was refused.
  bool PrepararConexion();
  // Once the line is the action's (nothing runs between this and the
  // action taking it): the record shown is lent to the saved table, and
  // nothing else of the copy, for the action to reach the clock as the
  // editor shows it; its place there, or 0 when there is no room (said).
  int PrestarParaAccion();
  // The action ended: the saved table gets back what it held, with what
  // the action learnt of the clock; the edit stays the operator's change,
  // to apply or drop.
  void DevolverTrasAccion();
  // "Enviar ahora" of the card list or the events file (Caja::Excepciones,
  // Caja::Eventos) sends the name its box holds as the operator typed it.
  // The validation before it gives the record that name's stored form
  // ("z.txt" becomes "Z.SUS", "low.hab" "LOW.HAB"), which may name another
  // file: until a send succeeds the box keeps what was typed, so a second
  // press sends the same file again and never one the operator did not
  // name. PrepararEnvioArchivo is PrepararConexion for such a send: the name
  // to send, or nothing when a record was refused (the box then keeps what
  // was typed). TrasEnvioArchivo is told how the send ended.
  std::optional<std::string> PrepararEnvioArchivo(Caja caja);
  void TrasEnvioArchivo(bool enviado);

  // Any record of the copy differs from the saved one it came from, or a
  // saved one was deleted, also when a quick action took it to the clock
  // and no Aplicar wrote it; a clock added and left untouched is no change.
  bool HayCambiosConfiguracion() const;
  // The editor's copy (records 1 to its count).
  const CopiaRelojes& Copia() const { return copia_; }

  // What the window shows.
  const std::string& Texto(Caja caja) const { return En(cajas_, caja); }
  bool Casilla(int indice) const { return casillas_[static_cast<size_t>(indice)]; }
  int Tipo() const { return tipo_; }
  const std::vector<std::string>& Selector() const { return selector_; }
  int IndiceSelector() const { return actual_ - 1; }
  const std::vector<std::string>& Formatos() const { return formatos_; }
  const std::string& Titulo() const { return titulo_; }
  bool AplicarHabilitado() const { return aplicar_; }
  bool VelocidadHabilitada() const { return velocidadHabilitada_; }
  int EtiquetaTelefono() const { return etiquetaTelefono_; }
  int TituloEditModem() const { return tituloModem_; }
  bool EditModemHabilitado() const { return modemHabilitado_; }
  bool ConecteHabilitado() const { return conecteHabilitado_; }
  bool EditSepVisible() const { return editSepVisible_; }
  bool ExcepcionesHabilitadas() const { return excepciones_; }
  bool EventosHabilitados() const { return eventos_; }
  bool MarcoComedorVisible() const { return marcoComedor_; }
  bool Cargando() const { return cargando_; }
  // The box that should take the focus now (Ninguna when none); taking it
  // clears the request.
  Caja TomarFoco();
  // The record shown and edited (1..500) in the copy.
  int RelojActual() const { return actual_; }
  // The place of the record shown in the saved table (0: not saved yet).
  int RelojGuardado() const { return config_.IndiceDeId(IdActual()); }
  // The identity of the record shown (0: none).
  int IdActual() const;

 private:
  const TablaTextos& T() const { return shell_.textos; }
  ConfiguracionReloj& Registro();
  Dialogos& D() const { return entorno_.dialogos; }
  void Mensaje(const std::string& texto);
  void Mostrar(int n);
  void MostrarCargando(int n);
  void LineaSelector();
  void ArmarSelector();
  void CheckParaProbarConexion();
  void RotularPuerto();
  void ControlarExcepciones(const std::string& texto);
  bool ArchivoExiste(const std::string& nombre) const;
  // `encabezado` goes before a refusal's message.
  // `avisarFaltantes`: the warnings of list files that do not exist yet
  // are shown (Aplicar); a quick action leaves them to the send that needs
  // the file, so they are not said before every action.
  bool ValidarMostrado(const std::string& encabezado = "", bool avisarFaltantes = true);
  bool ValidarOtros();
  bool Grabar();
  // Carries out or drops what alAnotarMudanza noted (alCumplirMudanza), and
  // says the files that could not be rewritten.
  void DecirNoMudados();
  // A session runs: said, and nothing is written.
  bool SesionImpide();
  void Vaciar();
  // After the copy changed under it: the record with this identity is
  // shown again, or the one now at its place.
  void Reubicar(int id);
  // The saved table laid under the copy (and what connections read of
  // clocks' own values), the record in hand shown anew where it changed:
  // what the merge could not take as it is.
  std::vector<NotaFusion> GuardadaBajoLaCopia();
  // The same before a commit: false, and those notes said, when there were
  // any.
  bool FusionarAntesDeGrabar();
  std::string TextoNota(const NotaFusion& nota) const;
  // The boxes of the fields that differ from `antes` show the record in
  // hand anew; the others are left as the operator has them.
  void MostrarCambios(const ConfiguracionReloj& antes);
  void EliminarRespondido(int id, Respuesta r);
  void SinEquiposRespondido(Respuesta r);
  void AgregarRespondido(Respuesta r);
  bool CerrarRespondido(Respuesta r);
  void Refrescar() const {
    if (alRefrescar) alRefrescar();
  }
  void CerrarVentana() const {
    if (alCerrar) alCerrar();
  }
  // What is said of a record whose options cannot be read (they are left
  // as they are): the record shown when it is opened and at each click of
  // a box, another record when the encryption box would reach it.
  std::string TextoOpcionesIlegibles(int indice, const std::string& opciones) const;
  void AvisarOpcionesIlegibles();
  // The record Agregar puts in the working copy.
  ConfiguracionReloj RegistroAgregado() const;
  // The box takes back the text the operator typed, as typing it does.
  void Devolver(Caja caja, const std::string& escrito);

  EstadoShell& shell_;
  EstadoConfiguracion& config_;
  const Entorno& entorno_;
  CerrojoCarpeta* cerrojo_ = nullptr;

  bool activado_ = false;
  bool cargando_ = false;
  bool noCerrar_ = false;
  bool abriendo_ = false;
  std::vector<std::string> avisosApertura_;
  // The operator's copy of the saved table.
  CopiaRelojes copia_;
  // What the boxes write into while no clock is in the copy.
  ConfiguracionReloj fuera_;
  // The record in hand: the editor's own, taken from the program's clock in
  // hand when it opens. A quick action lends it to the program's clocks
  // while it holds the line.
  int actual_ = 0;
  // Answers that come after the editor went are dropped.
  Vigencia vida_;

  TextosCajas cajas_{};
  CasillasOpciones casillas_{};
  // The options of the record shown as they stand, when they cannot be
  // read: the boxes then show none and change nothing.
  std::optional<std::string> opcionesIlegibles_;
  int tipo_ = 0;
  std::vector<std::string> selector_;
  std::vector<std::string> formatos_;
  std::string titulo_;
  bool aplicar_ = false;
  bool velocidadHabilitada_ = true;
  int etiquetaTelefono_ = 0;
  int tituloModem_ = 0;
  bool modemHabilitado_ = false;
  bool conecteHabilitado_ = false;
  bool editSepVisible_ = false;
  bool excepciones_ = false;
  bool eventos_ = false;
  bool marcoComedor_ = false;
  Caja foco_ = Caja::Ninguna;
  // A file send under way: the box, what was typed, what the validation
  // left in it and the record shown.
  struct EnvioArchivo {
    Caja caja;
    std::string escrito;
    std::string validado;
    int reloj;
  };
  std::optional<EnvioArchivo> envio_;
};

}  // namespace vw
