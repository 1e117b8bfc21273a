#include "reports/ui/report_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/shell/date_names.h"
#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/day_list_output.h"
#include "reports/listing_output.h"
#include "reports/messages.h"
#include "reports/period_choice.h"
#include "reports/presence_clocks.h"
#include "reports/processing.h"
#include "reports/semicolon_file.h"
#include "reports/sheet_marks.h"
#include "reports/ui/day_panel.h"
#include "reports/status_line.h"
#include "reports/time_entry.h"
#include "reports/ui/report_window_support.h"

// The outputs of the listing shown: print, text file, semicolon-separated
// file.
namespace vw {

using namespace listados;

// ----------------------------------------------------------------- output

EncabezadoListado VentanaListados::Encabezado() const {
  const EmpresaActual& a = ctx_.maestros.actual;
  EncabezadoListado e{a.EmpresaNombre, a.EmpresaLinea2, std::nullopt};
  if (modo_ == kModoMes && mes_->currentIndex() >= 0 && mes_->currentIndex() < static_cast<int>(meses_.size()))
    e.periodo = TextoPeriodoMes(meses_[static_cast<size_t>(mes_->currentIndex())]);
  if (modo_ == kModoPeriodo) e.periodo = TextoPeriodoRango(ctx_.Textos(), periodo_);
  return e;
}

void VentanaListados::Desmarcar(const std::vector<int>& items) {
  for (const int i : items) emple_->item(i)->setCheckState(Qt::Unchecked);
}

void VentanaListados::AvisarArchivo(const std::string& ruta) {
  if (ruta.empty()) return;
  Avisar(TextoInformes(MensajeInformes::ArchivoNoGrabado, ctx_.Idioma(), ruta), Icono::Exclamacion);
}

void VentanaListados::AvisarNadieMarcado() {
  Avisar(TextoInformes(MensajeInformes::NadieMarcado, ctx_.Idioma()), Icono::Informacion);
}

void VentanaListados::Imprimir() { EmitirListado(false); }
void VentanaListados::GenerarTexto() { EmitirListado(true); }

void VentanaListados::EmitirListado(bool aTexto) {
  const TablaTextos& textos = ctx_.Textos();
  if (modo_ == kModoDia) {
    if (!listaDelDia_) return;
    if (aTexto) {
      const auto nombre = ctx_.entorno.dialogos.GuardarArchivo(
          PedidoArchivo{"", textos[kTextoFiltroTexto], ctx_.entorno.carpeta.string(), ""});
      if (!nombre) return;
      const auto lineas = TextoFichadasDelDia(*listaDelDia_, ctx_.maestros.actual.EmpresaNombre,
                                              ctx_.maestros.actual.EmpresaLinea2, textos);
      if (!GrabarSalida(*nombre, lineas, ModoArchivoSalida::Reemplazar)) AvisarArchivo(*nombre);
      return;
    }
    const ResultadoImpresion r = impresion_.Imprimir(
        Win1252DeQString(windowTitle()), [&](Impresora& imp) { ImprimirFichadasDelDia(*listaDelDia_, textos, imp); });
    if (r.fin == FinImpresion::Fallida)
      Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
    return;
  }
  if (modo_ != kModoMes && modo_ != kModoPeriodo) return;
  if (!LegajosListos()) return;
  if (Pregunta()) return;
  if (!periodo_.Valido()) {
    Avisar(textos[kTextoIntervaloInvalido]);
    return;
  }
  const std::vector<int> items = FilasMarcadas();
  // A file is written for the ticked employees only: with nobody ticked
  // (every output unticks them) the operator is told and nothing is
  // written. Paper takes the grid as it is shown.
  if (items.empty() && aTexto) return AvisarNadieMarcado();
  if (items.empty() && !HayFichadasParaListar(planilla_)) return;
  const std::vector<int> filas = Filas(items);
  const EncabezadoListado encabezado = Encabezado();
  const PedidoListado pedido = Pedido();

  // Each employee in turn; the grid as shown when nobody is ticked.
  Planilla ultima;
  ResultadoRecorrido recorrido;
  auto recorrer = [&](const std::function<void(const Planilla&, size_t)>& salida) {
    if (filas.empty()) {
      salida(planilla_, 0);
      return;
    }
    recorrido = RecorrerEmpleados(ctx_.entorno, pedido, filas, [&](const Planilla& p, size_t i) {
      salida(p, i);
      if (i + 1 == filas.size()) ultima = p;
    });
  };
  auto terminar = [&] {
    AvisarIlegibles(recorrido);
    if (items.empty()) return;
    Desmarcar(items);
    MostrarEmpleado(items.back(), std::move(ultima));
  };

  if (aTexto) {
    const auto nombre = ctx_.entorno.dialogos.GuardarArchivo(
        PedidoArchivo{"", textos[kTextoFiltroTexto], ctx_.entorno.carpeta.string(), ""});
    if (!nombre) return;
    const ModoArchivoSalida modo = ModoTextoElegido(*nombre);
    std::vector<std::string> lineas;
    {
      CursorEspera cursor;
      recorrer([&](const Planilla& p, size_t) {
        const auto bloque = TextoFichadasDelMes(p, encabezado, textos);
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
      });
    }
    if (!GrabarSalida(*nombre, lineas, modo)) {
      AvisarArchivo(*nombre);
      return;
    }
    terminar();
    return;
  }

  const ResultadoImpresion r = impresion_.Imprimir(Win1252DeQString(windowTitle()), [&](Impresora& imp) {
    recorrer([&](const Planilla& p, size_t i) {
      if (i > 0) imp.NuevaPagina();
      ImprimirFichadasDelMes(p, encabezado, textos, imp);
    });
  });
  if (r.fin == FinImpresion::Fallida)
    Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
  if (r.fin == FinImpresion::Impresa) terminar();
}

void VentanaListados::GenerarExcel() {
  const bool listado = modo_ == kModoMes || modo_ == kModoPeriodo;
  if (listado && !LegajosListos()) return;
  if (listado && Pregunta()) return;
  if (listado && FilasMarcadas().empty()) return AvisarNadieMarcado();
  PedidoArchivo pedido{"", "Archivo tipo excel (*.csv)|*.csv", ctx_.entorno.carpeta.string(), ""};
  pedido.preguntarReemplazo = false;  // the question below asks it, with the choice to append
  const auto nombre = ctx_.entorno.dialogos.GuardarArchivo(pedido);
  if (!nombre) return;
  ModoArchivoSalida modo = ModoArchivoSalida::Agregar;
  std::error_code ec;
  if (std::filesystem::exists(*nombre, ec)) {
    const Respuesta r = ctx_.entorno.dialogos.MsgBox(Mensaje{
        "Archivo existente. Desea reemplazarlo?\r\nOprima 'SI' para reemplazarlo, 'No' para agregarle informaci\xF3n",
        "Archivo existente", Botones::YesNo, Icono::Error, 2});
    if (r == Respuesta::Yes) modo = ModoArchivoSalida::Reemplazar;
  }
  std::vector<std::string> lineas;
  std::vector<int> items;
  Planilla ultima;
  ResultadoRecorrido recorrido;
  {
    CursorEspera cursor;
    if (modo_ == kModoDia) {
      if (listaDelDia_) lineas = SeparadoListaDelDia(*listaDelDia_, ctx_.maestros.actual.EmpresaNombre);
    } else if (listado && periodo_.Valido()) {
      items = FilasMarcadas();
      const EncabezadoListado encabezado = Encabezado();
      const std::vector<int> filas = Filas(items);
      recorrido = RecorrerEmpleados(ctx_.entorno, Pedido(), filas, [&](const Planilla& hoja, size_t i) {
        const auto bloque = SeparadoFichadasDelMes(hoja, encabezado, ctx_.Textos());
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
        if (i + 1 == filas.size()) ultima = hoja;
      });
    }
  }
  AvisarIlegibles(recorrido);
  if (!GrabarSalida(*nombre, lineas, modo)) {
    AvisarArchivo(*nombre);
    return;
  }
  if (!items.empty()) {
    Desmarcar(items);
    MostrarEmpleado(items.back(), std::move(ultima));
  }
}

}  // namespace vw
