#pragma once
// The Ethernet module programmer window `InitEth` ("Programador de módulos
// ethernet Quorvane") and its help window `Dialog`. Its captions are the
// fixed Spanish texts of the tool. It reads the clocks editor's address
// when it opens and writes it back when it closes, through the two
// functions it is given.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/ui_context.h"
#include "clockeditor/ethernet_programmer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vw {

inline constexpr const char* kVentanaInitEth = "InitEth";

struct EnlaceInitEth {
  std::function<std::string()> LeerTelefono;                // the editor's CFTelefono
  std::function<void(const std::string&)> EscribirTelefono;  // through its change handler
  Procesos* procesos = nullptr;                             // the machine's, or a test's
  std::function<std::vector<std::string>()> DireccionesLocales;
};

class VentanaInitEth : public QDialog {
  Q_OBJECT

 public:
  VentanaInitEth(ContextoUi& contexto, EnlaceInitEth enlace, QWidget* padre = nullptr);

  QLineEdit* EthH(int i) const { return ethH_.at(static_cast<size_t>(i)); }
  QLineEdit* IPAddr(int i) const { return ip_.at(static_cast<size_t>(i)); }
  QLineEdit* GWAddr(int i) const { return gw_.at(static_cast<size_t>(i)); }
  QLineEdit* MSK(int i) const { return msk_.at(static_cast<size_t>(i)); }
  QLineEdit* TBPTCP() const { return tcp_; }
  QLineEdit* TBPUDP() const { return udp_; }
  QRadioButton* CkMod2() const { return mod2_; }
  QLabel* Resultado() const { return resultado_; }
  QPushButton* Boton(const char* nombre) const;
  const std::string& PuertoConfig() const { return puertoConfig_; }

  void Programar_Click();
  void Probar_Click();
  void Pinguear_Click();
  void Ayuda_Click();
  void Salir_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Modelo(bool dos);
  DatosModulo Datos() const;
  void Poner(const DatosModulo& d);
  void Estado(EstadoModulo e);
  void Correr(AvisoModulo (*accion)(ServiciosModulo&, DatosModulo&, const AvisoEstado&));
  ServiciosModulo Servicios();
  QLineEdit* Caja(CajaModulo c) const;
  std::optional<CajaModulo> CajaDe(const QObject* objeto) const;
  // An arrow key at the edge of a box's text: the focus moves on. True when it did.
  bool Flecha(QLineEdit& caja, CajaModulo desde, int tecla);

  ContextoUi& ctx_;
  EnlaceInitEth enlace_;
  std::string puertoConfig_;
  bool cargando_ = true;
  bool salido_ = false;
  bool ocupado_ = false;
  std::array<QLineEdit*, 6> ethH_{};
  std::array<QLineEdit*, 4> ip_{};
  std::array<QLineEdit*, 4> gw_{};
  std::array<QLineEdit*, 4> msk_{};
  QLineEdit* tcp_ = nullptr;
  QLineEdit* udp_ = nullptr;
  QRadioButton* mod1_ = nullptr;
  QRadioButton* mod2_ = nullptr;
  QLabel* resultado_ = nullptr;
  std::map<std::string, QPushButton*> botones_;
  QPointer<QDialog> ayuda_;
};

}  // namespace vw
