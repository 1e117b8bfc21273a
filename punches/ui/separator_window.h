#pragma once
// The window `Separado` of the punch separator, in its two uses:
// - automatic split (ModoSeparador 0): the session shows it as a progress
//   display while the punch file of a clock is split by company;
// - editor (ModoSeparador 1): the clock editor opens it to edit the clock's
//   separation file: the companies' output files (Grid1) and which cards
//   belong to which company (Grid2).
// Each use has a window of its own, so a split that the session starts
// while the editor is open neither waits for the editor nor reloads it.
#include <QDialog>
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"
#include "punches/punch_separator.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaSeparado = "Separado";

// Caption rows (TraducirSeparado): title 1288, Ordenar 287, Aceptar 1225,
// Cancelar 1213, Aplicar 1314, and the grids' headers 272, 396 and 1110.
std::vector<FilaTitulo> FilasTitulosSeparado();
void RegistrarTitulosSeparado(RegistroTitulos& registro);

class VentanaSeparado : public QDialog {
  Q_OBJECT

 public:
  // Mode 0: the automatic split of `pedido`.
  VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, PedidoSeparacion pedido,
                  QWidget* padre = nullptr);
  // Mode 1: the editor of the separation file of the clock `serie`.
  VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, std::string serie, QWidget* padre = nullptr);

  int Modo() const { return modo_; }
  const std::string& Serie() const { return serie_; }

  // Mode 0: runs the split once (later calls do nothing) and sets
  // SeparacionTerminada. Runs at the window's first showing too.
  void Separar();
  const std::optional<ResultadoSeparacion>& Resultado() const { return resultado_; }

  // Adds one empty row at the end of Grid2 when the last row holds a card.
  void AcomodarGrid2();
  // Closes without any question (the session, after a split).
  void Descargar();

  QTableWidget* Grid1() const { return grid1_; }
  QTableWidget* Grid2() const { return grid2_; }
  QLineEdit* InCard() const { return inCard_; }
  QProgressBar* FpSepa() const { return fpSepa_; }
  QLabel* Estado() const { return estado_; }
  QPushButton* BotonOrdenar() const { return ordenar_; }
  QPushButton* BotonAplicar() const { return aplicar_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }

 public slots:
  void Ordenar_Click();
  // False when the separation file could not be written.
  bool Aplicar_Click();
  void Aceptar_Click();
  void Cancelar_Click();
  void reject() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, int modo, QWidget* padre);
  void Armar();
  void TraducirSeparado();
  void ArmarEditor();
  void CargarArchivo();
  void Cambio();
  bool PuedeCerrar();
  std::string Fijo(int indice) const;
  int Px(int twips) const;

  void Grid1_Click(int fila, int columna);
  void ElegirArchivo(int fila);
  void Grid2_Click(int fila, int columna);
  void MostrarInCard(int fila);
  void InCard_Enter();
  void Marcar(int fila, int empresa);
  void EliminarFila(int fila);
  void AgregarRango(const std::string& texto);
  void PedirEmpresa(std::pair<uint64_t, uint64_t> rango);
  void AgregarRango(std::pair<uint64_t, uint64_t> rango, int empresa);
  std::string Tarjeta(int fila) const;
  bool Marcada(int fila, int empresa) const;
  void FijarFila(int fila, const std::string& tarjeta, int empresa);

  ContextoUi& ctx_;
  EstadoSeparador& estadoSep_;
  const int modo_;
  PedidoSeparacion pedido_;
  std::string serie_;
  std::optional<ResultadoSeparacion> resultado_;
  bool activada_ = false;   // the first-showing work ran for this opening
  bool separando_ = false;  // mode 0: the split runs
  bool cerrando_ = false;   // the close was decided; no more questions
  bool preguntandoCierre_ = false;  // the question about the changes is on the screen
  bool porArchivo_ = false; // Ordenar next groups by company
  int filaInCard_ = -1;

  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QLineEdit* inCard_ = nullptr;
  QProgressBar* fpSepa_ = nullptr;
  QLabel* estado_ = nullptr;
  QPushButton* ordenar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  Vigencia vida_;
};

// The session's hand-over after a successful write of a punch file named
// for separation: ModoSeparador 0, the window shown as a progress display,
// the split run, SeparacionTerminada seen and cleared, the window closed.
// Always ends; asks the operator nothing. The result says what happened
// (lines of cards in no company, a missing separation file, ...).
ResultadoSeparacion SepararConVentana(ContextoUi& contexto, EstadoSeparador& estado,
                                      const PedidoSeparacion& pedido);

// The clock editor's "Editar archivo de separación" (EditSep_Click):
// ModoSeparador 1 and the editor of the serial's separation file shown
// without blocking beside `junto`, the window it belongs to and goes with
// (that window closes it first, and its question about changes not
// applied comes as at its own close); an editor already open on that
// serial's file is only brought to the front.
void EditarSeparacion(ContextoUi& contexto, EstadoSeparador& estado, const std::string& serie,
                      QWidget* junto = nullptr);

}  // namespace vw
