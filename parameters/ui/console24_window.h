#pragma once
// The window `ParamePX` ("Parametros VUZA Firmware PX"): the console of the
// clocks with 24-bit memory addresses and of the clocks of type "1". It
// reads the configuration block into an editable listing, sends it back or
// to a configuration file (.mcf), sends such a file, writes a data dump,
// sends typed commands, and has the status readout, the date and time and
// the erase of the technician console. Opened by Parame, which it closes.
#include <QWidget>
#include <functional>

#include "parameters/ui/parame_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vw {

class VentanaParamePX : public QWidget {
  Q_OBJECT

 public:
  // The console of clock record `indice`; it keeps that clock whatever
  // Parame selects afterwards.
  VentanaParamePX(ContextoUi& contexto, ServiciosParame servicios, int indice);
  ~VentanaParamePX() override;

  QPlainTextEdit* Listado() const { return text2_; }
  QLabel* Estado() const { return label1_; }
  QLineEdit* Comando() const { return cmndMan_; }
  QLineEdit* Respuesta() const { return cmdRcv_; }
  QPushButton* Boton(const QString& nombre) const;
  CajaEspera* Espera() const { return espera_; }

  void LeerConfiguracion();
  void EnviarConfiguracion();
  void SalvarEnDisco();
  void EnviarDesdeDisco();
  void HacerDump();
  void ComandoManual();
  // Chosen again from Parame: the console comes to the front; another
  // clock is taken and read, unless a call to the clock is running.
  void ElegidoDeNuevo(int indice);
  int Reloj() const { return reloj_.indice; }
  const RelojEnMano& EnMano() const { return reloj_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // A .mcf file chosen and confirmed, each in a box that holds nobody (a
  // session may be streaming another clock underneath): `alElegir` gets
  // it once confirmed, and nothing comes when the operator cancels or the
  // window went meanwhile.
  void ElegirArchivo(const std::string& pregunta, bool guardar, std::function<void(const std::string&)> alElegir);
  // "Enviar Configuracion desde Disco" once its file was confirmed: to the
  // clock the console showed when the file was asked for, `pedido`, and
  // only while it still does and no call of its own runs.
  void EnviarArchivo(const RelojEnMano& pedido, const std::string& archivo);
  void Rotulo(const std::string& texto);
  // The clock cannot be sent anything: said on the console's line.
  bool SinSuReloj(const ResultadoEnlace& r);
  ConsolaReloj Consola() { return {ctx_, e(), reloj_, cancelar_, *espera_, ocupado_, this}; }
  Enlace& e() { return *s_.enlace; }

  ContextoUi& ctx_;
  ServiciosParame s_;
  // The console's clock as it last read it: its block is what the listing
  // was made from, and its model what the listing, the writes and the dump
  // follow, whatever clock the connection or Parame reached since.
  RelojEnMano reloj_;
  Cancelacion cancelar_;
  bool ocupado_ = false;
  bool dumpEnCurso_ = false;
  QPlainTextEdit* text2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLineEdit* cmndMan_ = nullptr;
  QLineEdit* cmdRcv_ = nullptr;
  std::map<QString, QPushButton*> botones_;
  CajaEspera* espera_ = nullptr;
  Vigencia vida_;
};

// Shows the console for clock record `indice`, the one Parame chose (the
// open console, brought to the front and given that clock, when there is
// one) and closes Parame. Parame names the clock itself: the program's
// current record may have moved since (the day's code is asked first).
VentanaParamePX* AbrirParamePX(ContextoUi& contexto, const ServiciosParame& servicios, int indice, QWidget* parame);

}  // namespace vw
