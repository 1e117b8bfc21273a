#pragma once
// The window `Parame`: the operator picks a configured clock, its parameter
// block is read into the option menus, changed and applied; a technician
// with the day's code opens the console on the same window (memory editor,
// commands, readouts, dumps and parameter sets). The clocks of type "1"
// and the R57 clocks are handed to the 24-bit console (ParamePX). Every
// rule is in parameters/; the window binds the menus to it. The menus are
// built and drawn in parame_menus.cpp, the console in parame_console.cpp.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

#include "app/ui/ui_context.h"
#include "link/link_context.h"
#include "parameters/memory_editor.h"
#include "parameters/option_prompts.h"
#include "parameters/parameter_menus.h"
#include "parameters/parametrization.h"
#include "parameters/technician_sends.h"
#include "parameters/ui/technician_actions.h"
#include "platform/dialogs.h"
#include "session/clock_dialogue_context.h"

class QAction;
class QKeyEvent;
class QComboBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace vw {

inline constexpr const char* kVentanaParame = "Parame";
inline constexpr const char* kVentanaParamePX = "ParamePX";

// What the parametrization windows take from the program.
struct ServiciosParame {
  Enlace* enlace = nullptr;
  EstadoParametrizacion* estado = nullptr;
  // Erases the clock's punches the session's way (read, made safe, erased).
  std::function<ResultadoEquipo(int indice, Cancelacion& cancelar)> borrarFichadas;
  // The Ethernet module programmer; missing: "Módulos Ethernet" does nothing.
  std::function<void()> modulosEthernet;
};

class VentanaParame : public QMainWindow {
  Q_OBJECT

 public:
  VentanaParame(ContextoUi& contexto, ServiciosParame servicios, QWidget* padre = nullptr);
  ~VentanaParame() override;

  // The controls by name, for tests (menu items and console buttons).
  QAction* Accion(const QString& nombre) const;
  QPushButton* Boton(const QString& nombre) const;
  QListWidget* Lista() const { return reList_; }
  QTableWidget* Grilla() const { return grid_; }
  QPlainTextEdit* Log() const { return logTxt_; }
  QWidget* PanelAplicar() const { return frameAplicar_; }
  QWidget* PanelClave() const { return panelClave_; }
  QLineEdit* Clave() const { return claveTec_; }
  QLineEdit* Pagina() const { return inAdd_; }
  CajaEspera* Espera() const { return espera_; }
  const MenusParametros& Menus() const { return m_; }
  const VariablesParametros& Variables() const { return v_; }
  const EditorMemoria& Editor() const { return editor_; }
  bool ModoTecnico() const { return s_.estado->ModoTecnico; }
  Cancelacion& CancelacionVentana() { return cancelar_; }

  // The handlers, as the menus and buttons run them.
  void MostrarLista();
  void Seleccionar(int fila);
  void AbrirAplicar();
  void Aplicar();
  void Tecnico();
  void ClaveIngresada();
  void CargarPaginaActual();
  void GuardarModificaciones();
  void Informacion();
  void EstadoReloj();
  void BorrarFichadas();
  // "Susp.total", "Habil.total" and "Set Eprom", asked first where they ask.
  void ComandoConfirmado(OrdenTecnica orden);
  void TarjetaUno(bool habilitar);
  void CacheoTecnico();
  void TmefTecnico();
  void TiempoApertura();
  void FechaHora();
  void ComandoManual(const std::string& texto);
  void Dump();
  void ParametrosArchivo(bool enviar, bool total);
  void MostrarConsolaTecnica(bool visible);
  void Salir();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // The menus (parame_menus.cpp).
  void ConstruirMenus();
  void ConstruirLectores();
  void ConstruirSensores();
  void ConstruirTarjeta();
  void ConstruirMisce();
  void ConstruirImpresoras(QMenu* misce);
  void ConstruirTeclasFuncion(QMenu* misce);
  QMenu* MenuDeBarra(const QString& nombre, const QString& texto);
  QAction* ItemDeBarra(const QString& nombre, const QString& texto, std::function<void()> alElegir);
  QAction* NuevaAccion(QMenu* menu, const QString& nombre, const QString& texto, std::function<void()> alElegir);
  // The technician's console (parame_console.cpp).
  void ConstruirConsola(QVBoxLayout* layout);
  void ConstruirGrilla(QGridLayout* consola);
  void ConstruirEntradas(QGridLayout* consola);
  QGridLayout* BotonesConsola();
  void ConstruirClave(QVBoxLayout* layout);
  QPushButton* NuevoBoton(const QString& nombre, const QString& texto, std::function<void()> alPulsar);
  // The clock list, the summary panel and the double-table panel.
  void ConstruirListaRelojes(QVBoxLayout* layout);
  void ConstruirAplicar();
  void ConstruirDobleTabla();
  void Dibujar();
  void DibujarGrilla();
  // A key on the memory grid: true when the grid's editor took it.
  bool TeclaGrilla(const QKeyEvent& k);
  // "+" and "-": the page after or before the one shown.
  void PasarPagina(bool siguiente);
  void Marcar(bool cambio) { if (cambio) modificados_ = 1; }
  void Opcion(Item& item, bool bandera);
  void Exclusivo(std::initializer_list<Item*> grupo, Item& elegido, bool bandera);
  // The option prompts: each is asked in a box that holds nobody (a
  // session may be streaming another clock underneath), and its answer is
  // taken into the menus when given, only while they still hold the read
  // they held when it was asked.
  void PedirTarjetaEspecial(int cual);
  void PedirDisplay();
  void PedirFormato();
  void PedirFormato(const std::string& previa, int vuelta);
  void PedirCacheo();
  void PedirPuertaAbierta();
  void Modem();
  void TituloReloj();
  // Runs `accion` once the technician's code of the day is accepted (at
  // once when the code accepted before still is).
  void ConAccesoTecnico(std::function<void()> accion);
  void EnviarDump(const ConsolaReloj& c);
  bool Ocupado();
  // What the window says, in a box over itself; a notice that holds
  // nobody while a session waits for the line or one holds it
  // (DecirEnVentana): said at a command's end, a box that waited would let
  // the line go to the session, and hold it once it began.
  void Mensaje(const std::string& texto);
  bool Pregunta(const std::string& texto);
  // Asks in a box that waits for its answer: for the console's commands,
  // which are refused before they ask while a session or another window's
  // command holds the line (Consola), so no wait is ever under the box.
  std::optional<std::string> Entrada(const std::string& pregunta, const std::string& titulo,
                                     const std::string& inicial);
  // An option's value asked in a box that holds nobody; `alResponder` gets
  // the answer (nothing: cancelled) when it comes, and not at all when the
  // window went or its menus were read again meanwhile.
  void PedirOpcion(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                   std::function<void(std::optional<std::string>)> alResponder);
  // An answer taken: a refused one is said so (and not taken).
  template <typename T>
  bool Aceptada(const Respondido<T>& r) {
    if (r.estado == Respondido<T>::Invalida) IngresoInvalido();
    return r.estado == Respondido<T>::Valida;
  }
  void IngresoInvalido();
  // A failed call's words; a clock that cannot be sent anything is said
  // as such (SinSuReloj).
  void FalloEnlace(int texto, const ResultadoEnlace& r);
  // A console command's outcome: its text when done, the link's reason
  // when not; nothing when nothing was sent.
  void Avisar(const EnvioTecnico& envio);
  // What a call to `reloj` runs with: the window's cancel, waiting box and
  // busy mark.
  ConsolaReloj Llamada(RelojEnMano& reloj);
  // What a console command runs with: the window's clock, while its record
  // still holds it and nobody holds the line. Otherwise nothing, and the
  // refusal is said.
  std::optional<ConsolaReloj> Consola();
  // "No clock": none was read, or its record holds another clock now (the
  // clocks editor changed or deleted it), or another clock answers for it
  // on its line (`r` says which). A session or another window's command
  // holding the line (MotivoFallo::LineaOcupada) is said in a notice that
  // holds nobody's wait.
  void SinSuReloj(const ResultadoEnlace& r = {});
  void CerrarComoSalir();
  Enlace& e() { return *s_.enlace; }

  ContextoUi& ctx_;
  ServiciosParame s_;
  MenusParametros m_ = MenusParametros::Diseno();
  VariablesParametros v_;
  EditorMemoria editor_;
  Cancelacion cancelar_;
  int modificados_ = 0;      // ParametrosModificados
  bool activada_ = false;    // FormularioActivado
  bool ocupado_ = false;     // a call to the clock is running
  bool saliendo_ = false;
  int totalHabilitados_ = 2000;
  // The clock this window works on, as it read it, whatever the program's
  // current record becomes meanwhile (the clocks editor's selection sets
  // it) and whatever clock the connection reached since: the one chosen
  // here, from its choice on; no clock when its read failed. The caption
  // names it, the menus hold its block, Aplicar writes to it and the
  // console shows and commands it, each in its form, on its line, and only
  // while its record still holds it.
  RelojEnMano reloj_;
  // The model the menus were read as (none until a read succeeds).
  Modelo modeloMenus_ = Modelo::Ninguno;
  // Counts the reads that refilled the menus: an option's answer belongs
  // to the read it was asked on.
  int lecturas_ = 0;
  EditorMemoria::Cursor cursor_;
  std::function<void()> trasClave_;  // what the accepted code opens

  std::map<QString, QAction*> acciones_;
  std::map<QString, QPushButton*> botones_;
  QTimer* timer1_ = nullptr;
  QListWidget* reList_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* inAdd_ = nullptr;
  QPlainTextEdit* logTxt_ = nullptr;
  QLineEdit* cmndMan_ = nullptr;
  QProgressBar* pcProc_ = nullptr;
  QWidget* consola_ = nullptr;
  QWidget* panelClave_ = nullptr;
  QLineEdit* claveTec_ = nullptr;
  QWidget* frameAplicar_ = nullptr;
  std::map<QString, QLabel*> etiquetasAplicar_;
  std::map<QString, QPlainTextEdit*> listasAplicar_;
  QWidget* pictureDth_ = nullptr;
  QComboBox* cbl1_ = nullptr;
  QComboBox* cbl2_ = nullptr;
  QCheckBox* chk_[3][2] = {};
  QLabel* tecnico2_ = nullptr;
  CajaEspera* espera_ = nullptr;
  Vigencia vida_;
};

// "Parametrizar equipos" (after the operator-password gate): the window,
// shown without blocking, or brought to the front when it is open.
VentanaParame* AbrirParame(ContextoUi& contexto, ServiciosParame servicios);

}  // namespace vw
