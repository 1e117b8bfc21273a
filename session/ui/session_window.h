#pragma once
// The window `Comunica`: one communication session. It lists the clocks,
// counts down to each pass, shows the clock in hand, the transfer display
// and the report, and hands its timer ticks and buttons to the runner
// (session/runner.h), which decides everything. The clock dialogue writes
// its progress here through VistaSesion.
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/ui/session_context.h"
#include "session/clock_dialogue_context.h"
#include "session/display_throttle.h"
#include "session/runner.h"
#include "session/session_window_state.h"
#include "session/ui/source_timer.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace vw {

// Builds the communicator of one session over the window's session state
// and progress display.
using FabricaComunicador =
    std::function<std::unique_ptr<ComunicadorEquipo>(EstadoSesion& sesion, VistaSesion& vista)>;

struct ServiciosComunica {
  EstadoComunicaciones& comunicaciones;
  FabricaComunicador fabrica;
  // Adds a failures-log line (saved at once).
  std::function<void(const std::string&)> AgregarFalla;
  // Shows the failures log without waiting.
  std::function<void()> MostrarFallas;
  // The session has ended (the window is closing).
  std::function<void()> Terminada;
};

class VentanaComunica : public QDialog, public VistaCorrida, public VistaSesion {
  Q_OBJECT

 public:
  VentanaComunica(ContextoSesionUi& contexto, ServiciosComunica servicios, QWidget* padre = nullptr);
  ~VentanaComunica() override;

  // The load: false when the window must not be shown (loaded for its
  // captions only, or no clock configured: the session has ended).
  // `desatendida`: nobody at the PC started it (EstadoSesion::Desatendida).
  bool Cargar(int segundosParaComenzar, bool desatendida = false);
  // Shows the window (minimised when the main window runs so) and runs the
  // first activation.
  void Mostrar();

  // The window's timers look at the time source now (tests move a fake
  // clock and call this; the program's Qt timers call it by themselves).
  void RevisarTemporizadores();

  // The session has ended and the window is gone from the screen.
  bool Terminada() const { return terminada_; }
  // A handler of this window is running (the owner must not delete it).
  bool Ocupada() const { return ocupada_ > 0; }

  CorridaSesion& Corrida() { return *corrida_; }
  EstadoSesion& Sesion() { return *sesion_; }
  TemporizadorFuente& Timer1() { return *timer1_; }
  TemporizadorFuente& Timer2() { return *timer2_; }

  // VistaCorrida
  void MostrarEleccion(bool visible) override;
  void MostrarLista(bool visible) override;
  void Marcas(const std::vector<bool>& marcas) override;
  void Accionar(bool habilitado, int texto) override;
  void Cancelar(int texto) override;
  void Estado(const std::string& texto) override;
  void Archivo(const std::string& texto) override;
  void LimpiarPanel() override;
  void OcultarCaptura() override;
  void ApagarHoraReloj() override;
  void TextoReporte(const std::string& texto) override;
  void MostrarReporte() override;
  void MostrarFallas() override;
  bool Minimizada() override;
  void Repintar() override;
  void Terminando(const std::string& texto) override;
  void Cerrar() override;

  // VistaSesion
  void Titulo(const std::string& texto) override;
  void MostrarPanelReloj(bool visible) override;
  void DatosReloj(const std::string& serie, const std::string& puerto, const std::string& velocidad,
                  bool conVelocidad, const std::string& ubicacion) override;
  void Accion(const std::string& texto) override;
  void Acumuladas(const std::string& texto) override;
  void Horas(const std::string& reloj, const std::string& pc) override;
  void MostrarCaptura(bool visible) override;
  void Progreso(int porciento) override;
  void PasanDatos(int64_t cuanto, int medida, int sentido) override;
  void MostrarEnvio(bool visible) override;
  void IniciarHoraReloj() override;
  void PonerEnHoraMarcado() override;

  // Controls, by their names.
  QPushButton* SoloUno() const { return soloUno_; }
  QPushButton* Todos() const { return todos_; }
  QPushButton* BotonAccionar() const { return accionar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }
  QListWidget* ListRel() const { return listRel_; }
  QLineEdit* Tentativas() const { return tentativas_; }
  QToolButton* FlechaArriba() const { return arriba_; }
  QToolButton* FlechaAbajo() const { return abajo_; }
  QCheckBox* OptConPc() const { return optConPc_; }
  QCheckBox* OptVerReporte() const { return optVerReporte_; }
  QStatusBar* Explain() const { return explain_; }
  QPlainTextEdit* Reportext() const { return reportext_; }
  QFrame* Paneldatrel() const { return panel_; }
  QFrame* Captura() const { return captura_; }
  QFrame* Envio() const { return envio_; }
  QFrame* Line1() const { return line1_; }

 public slots:
  void reject() override;  // Esc: Cancelar

 protected:
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // Every handler that reaches the runner runs inside one of these, so the
  // window is deleted only when none is running.
  class EnUso;
  // The window's controls, one builder a panel, then their connections.
  void Construir();
  void ConstruirPanelReloj();
  void ConstruirCaptura();
  QVBoxLayout* ConstruirBotones();  // the right-hand column
  void ConstruirFlotantes();        // the clock list and the report
  void Conectar();
  // Centred on the screen, as from the menu so from the command line.
  void Centrar();
  void TickTimer1();
  void TickTimer2();
  void AplicarTimer1();
  void ClickCancelar();
  void ClickAccionar();
  void Flecha(bool arriba);
  void AplicarTitulosPropios();
  void ColocarLista();
  // The report box over the window, its lines whole: the letters made
  // smaller when the window cannot be as wide as the longest line.
  void ColocarReporte();
  // The width of the report's longest line in `letra`.
  int AnchoLineasReporte(const QFont& letra) const;
  // What the report box takes besides its text: frame, margins, scroll bar.
  int MargenReporte() const;
  int Px(int twips) const;
  void Finalizar();
  // The progress the dialogue reports (bar, indicator, count) is kept here
  // and drawn at most once per interval (session/display_throttle.h); a
  // step that ends draws what is pending at once (`enElActo`: painted
  // before the call returns, as a blocking pause may follow).
  void ProgramarDibujo();
  void DibujarPendiente(bool enElActo = true);

  ContextoSesionUi& ctx_;
  ServiciosComunica servicios_;
  EstadoSesion* sesion_ = nullptr;  // the program's, for this session
  std::unique_ptr<ComunicadorEquipo> comunicador_;
  std::unique_ptr<CorridaSesion> corrida_;
  TemporizadorFuente* timer1_ = nullptr;
  TemporizadorFuente* timer2_ = nullptr;
  TemporizadorFuente* timerDibujo_ = nullptr;
  // Opened by the program by itself: its ticks run so.
  bool porSiMisma_ = false;
  LimitadorDibujo limitador_;
  // What waits to be drawn.
  std::optional<int> porcentajePendiente_;             // Porcent
  std::optional<int> envioPendiente_;                  // Envio's left edge
  std::optional<std::string> acumuladasPendientes_;    // Acumuladas
  int ocupada_ = 0;
  bool activado_ = false;
  bool terminada_ = false;
  bool enCierre_ = false;
  bool terminando_ = false;  // closed during a pass: only the ending shows
  int textoAccionar_ = 624;
  int textoCancelar_ = 622;

  QListWidget* listRel_ = nullptr;
  QPushButton* soloUno_ = nullptr;
  QPushButton* todos_ = nullptr;
  QPushButton* accionar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QLineEdit* tentativas_ = nullptr;
  QToolButton* arriba_ = nullptr;
  QToolButton* abajo_ = nullptr;
  QCheckBox* optConPc_ = nullptr;
  QCheckBox* optVerReporte_ = nullptr;
  QStatusBar* explain_ = nullptr;
  QLabel* explainTexto_ = nullptr;
  QFrame* panel_ = nullptr;
  QLabel* address_ = nullptr;
  QLabel* ubicacion_ = nullptr;
  QLabel* relTime_ = nullptr;
  QLabel* pcTime_ = nullptr;
  QLabel* acumuladas_ = nullptr;
  QLabel* archivo_ = nullptr;
  QLabel* puerto_ = nullptr;
  QLabel* velocidad_ = nullptr;
  QLabel* label8_ = nullptr;
  QFrame* captura_ = nullptr;
  QProgressBar* porcent_ = nullptr;
  QLabel* accion_ = nullptr;
  QFrame* line1_ = nullptr;
  QFrame* envio_ = nullptr;
  QPlainTextEdit* reportext_ = nullptr;
  QFont letraReporte_;  // the report's letters at their designed size
};

}  // namespace vw
