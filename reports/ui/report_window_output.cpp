/*
 * Sends the listing shown to the printer, to a text file or to a semicolon-separated file. The
 * mode decides the source: the day list already held, or the month grid, which is worked out for
 * each ticked employee in turn. The file name and the result of printing arrive through callbacks,
 * so the data to write is gathered before asking and the callbacks work from that. When an output
 * for ticked employees succeeds, they are unticked and the last sheet is shown; when it fails or
 * is cancelled, the ticks stay for another try.
 */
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
#include "core/wait_questions.h"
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
  // The heading takes the company's two lines in every mode, but a period only in the month and
  // period modes; otherwise it stays unset.
  const EmpresaActual& a = ctx_.maestros.actual;
  EncabezadoListado e{a.EmpresaNombre, a.EmpresaLinea2, std::nullopt};
  // The combo box reports -1 when no month is chosen, so both ends are checked before indexing.
  // The entries of mes_ and meses_ must stay in the same order.
  if (modo_ == kModoMes && mes_->currentIndex() >= 0 && mes_->currentIndex() < static_cast<int>(meses_.size()))
    e.periodo = TextoPeriodoMes(meses_[static_cast<size_t>(mes_->currentIndex())]);
  if (modo_ == kModoPeriodo) e.periodo = TextoPeriodoRango(ctx_.Textos(), periodo_);
  return e;
}

// The rows must exist in the list as it is now; SoltarMarcas makes sure of it by comparing the
// names before calling this.
void VentanaListados::Desmarcar(const std::vector<int>& items) {
  for (const int i : items) emple_->item(i)->setCheckState(Qt::Unchecked);
}

void VentanaListados::AvisarArchivo(const std::string& ruta) {
  // Without a path there is no file to name, so no message is shown.
  if (ruta.empty()) return;
  Avisar(TextoInformes(MensajeInformes::ArchivoNoGrabado, ctx_.Idioma(), ruta), Icono::Exclamacion);
}

void VentanaListados::AvisarNadieMarcado() {
  Avisar(TextoInformes(MensajeInformes::NadieMarcado, ctx_.Idioma()), Icono::Informacion);
}

// Both menu entries share one path and differ only in the flag: false for paper, true for a text
// file.
void VentanaListados::Imprimir() { EmitirListado(false); }
void VentanaListados::GenerarTexto() { EmitirListado(true); }

void VentanaListados::EmitirDia(bool aTexto) {
  // With no day list built yet the command ends without a message.
  if (!listaDelDia_) return;
  const TablaTextos& textos = ctx_.Textos();
  if (aTexto) {
    // The lines are made before the file name is asked, so the file holds the list as it was when
    // the command was given, even if another day is listed meanwhile.
    const auto lineas = TextoFichadasDelDia(*listaDelDia_, ctx_.maestros.actual.EmpresaNombre,
                                            ctx_.maestros.actual.EmpresaLinea2, textos);
    ConsultarArchivoGuardar(ctx_.entorno.dialogos,
                            PedidoArchivo{"", textos[kTextoFiltroTexto], ctx_.entorno.carpeta.string(), ""},
                            vida_.Mientras([this, lineas](std::optional<std::string> nombre) {
                              if (nombre && !GrabarSalida(*nombre, lineas, ModoArchivoSalida::Reemplazar))
                                AvisarArchivo(*nombre);
                            }));
    return;
  }
  impresion_.Imprimir(
      Win1252DeQString(windowTitle()),
      [lista = *listaDelDia_, textos = &textos](Impresora& imp) { ImprimirFichadasDelDia(lista, *textos, imp); },
      vida_.Mientras([this](ResultadoImpresion r) {
        // Only a failure is reported. A cancelled print needs no word, and the day list has no
        // ticks to release.
        if (r.fin == FinImpresion::Fallida)
          Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
      }));
}

// Gathers what the walk over the employees needs into one object, shared by the drawing function
// and the callback that runs after it. The members ultima and recorrido are not set here; they are
// read once RecorrerListado has gone through the listing.
std::shared_ptr<ListadoTomado> VentanaListados::TomarListado(const std::vector<int>& items) const {
  auto l = std::make_shared<ListadoTomado>();
  l->maestros = ctx_.maestros;
  l->periodo = periodo_;
  l->opciones = Opciones();
  l->nombres = Nombres();
  l->directorioACU = ctx_.shell.ajustes.DirectorioACU;
  l->filas = Filas(items);
  l->grilla = planilla_;
  l->encabezado = Encabezado();
  return l;
}

void VentanaListados::SoltarMarcas(const ListadoTomado& listado, const std::vector<int>& items,
                                   const std::vector<std::string>& nombres) {
  // The items are row numbers, valid only while the list holds the same names in the same order as
  // when they were taken. If the employees changed in the meantime, nothing is unticked. No items
  // means the grid was printed as shown, with no ticks to release.
  if (items.empty() || nombres != nombresEmple_) return;
  Desmarcar(items);
  // The grid moves to the last employee of the output, using the sheet the walk left in ultima, so
  // the name and the sheet shown agree.
  MostrarEmpleado(items.back(), listado.ultima);
}

// The day list has its own route; any mode other than month or period ends here. Unsettled
// employees are dealt with next, then Pregunta, where true means stop. Only after these checks is
// anything taken from the grid.
void VentanaListados::EmitirListado(bool aTexto) {
  if (modo_ == kModoDia) return EmitirDia(aTexto);
  if (modo_ != kModoMes && modo_ != kModoPeriodo) return;
  if (!LegajosListos()) return;
  if (Pregunta()) return;
  const TablaTextos& textos = ctx_.Textos();
  if (!periodo_.Valido()) {
    Avisar(textos[kTextoIntervaloInvalido]);
    return;
  }
  const std::vector<int> items = FilasMarcadas();
  // A file is written for the ticked employees only: with nobody ticked
  // (every output unticks them) the operator is told and nothing is
  // written. Paper takes the grid as it is shown.
  if (items.empty() && aTexto) return AvisarNadieMarcado();
  // Reached only for paper: a grid without punches is not printed, and no message is given.
  if (items.empty() && !HayFichadasParaListar(planilla_)) return;
  // Each employee in turn; the grid as shown when nobody is ticked.
  const std::shared_ptr<ListadoTomado> listado = TomarListado(items);
  // Kept apart from the listing so that SoltarMarcas can tell whether the list is still the same
  // when the callback runs.
  const std::vector<std::string> nombres = nombresEmple_;

  if (aTexto) {
    ConsultarArchivoGuardar(
        ctx_.entorno.dialogos, PedidoArchivo{"", textos[kTextoFiltroTexto], ctx_.entorno.carpeta.string(), ""},
        vida_.Mientras([this, listado, items, nombres](std::optional<std::string> nombre) {
          if (!nombre) return;
          const ModoArchivoSalida modo = ModoTextoElegido(*nombre);
          std::vector<std::string> lineas;
          {
            // The inner block limits the wait cursor to the walk over the employees, so it is over
            // before any message opens.
            CursorEspera cursor;
            RecorrerListado(ctx_.entorno, *listado, [&](const Planilla& p, size_t) {
              // Each employee's block is added after the previous one, so a single file holds all
              // the sheets in list order.
              const auto bloque = TextoFichadasDelMes(p, listado->encabezado, ctx_.Textos());
              lineas.insert(lineas.end(), bloque.begin(), bloque.end());
            });
          }
          // A failed write leaves the ticks alone, so the same employees can be sent again to
          // another file.
          if (!GrabarSalida(*nombre, lineas, modo)) {
            AvisarArchivo(*nombre);
            return;
          }
          AvisarIlegibles(listado->recorrido);
          SoltarMarcas(*listado, items, nombres);
        }));
    return;
  }

  // The preview draws the listing for as long as it is up, from what was
  // taken now; the paper is the last drawing.
  impresion_.Imprimir(
      Win1252DeQString(windowTitle()),
      [listado, entorno = &ctx_.entorno, textos = &textos](Impresora& imp) {
        RecorrerListado(*entorno, *listado, [&](const Planilla& p, size_t i) {
          // The break goes before every sheet but the first: three employees give two breaks and
          // no blank page at either end.
          if (i > 0) imp.NuevaPagina();
          ImprimirFichadasDelMes(p, listado->encabezado, *textos, imp);
        });
      },
      vida_.Mientras([this, listado, items, nombres](ResultadoImpresion r) {
        if (r.fin == FinImpresion::Fallida)
          Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
        // A cancelled or failed print stops here, keeping the ticks; only paper that came out
        // releases them.
        if (r.fin != FinImpresion::Impresa) return;
        AvisarIlegibles(listado->recorrido);
        SoltarMarcas(*listado, items, nombres);
      }));
}

// The checks on employees, pending corrections and ticks apply to the month and period modes only.
// The day mode needs none of them, as its list is already complete.
void VentanaListados::GenerarExcel() {
  const bool listado = modo_ == kModoMes || modo_ == kModoPeriodo;
  if (listado && !LegajosListos()) return;
  if (listado && Pregunta()) return;
  if (listado && FilasMarcadas().empty()) return AvisarNadieMarcado();
  PedidoArchivo pedido{"", "Archivo tipo excel (*.csv)|*.csv", ctx_.entorno.carpeta.string(), ""};
  pedido.preguntarReemplazo = false;  // the question below asks it, with the choice to append
  // What the file takes, as it is now.
  std::vector<std::string> lineasDia;
  if (modo_ == kModoDia && listaDelDia_)
    lineasDia = SeparadoListaDelDia(*listaDelDia_, ctx_.maestros.actual.EmpresaNombre);
  // An invalid period leaves the items empty and tomado null, which GrabarExcel takes as no sheets
  // to add.
  const std::vector<int> items = listado && periodo_.Valido() ? FilasMarcadas() : std::vector<int>{};
  const std::shared_ptr<ListadoTomado> tomado = items.empty() ? nullptr : TomarListado(items);
  const std::vector<std::string> nombres = nombresEmple_;
  ConsultarArchivoGuardar(
      ctx_.entorno.dialogos, pedido,
      vida_.Mientras([this, lineasDia, tomado, items, nombres](std::optional<std::string> nombre) {
        if (!nombre) return;
        std::error_code ec;
        // With the error code, exists returns false on failure instead of throwing. A path that
        // cannot be examined therefore goes the same way as a new file: append, with no question.
        if (!std::filesystem::exists(*nombre, ec))
          return GrabarExcel(*nombre, ModoArchivoSalida::Agregar, lineasDia, tomado, items, nombres);
        Consultar(ctx_.entorno.dialogos,
                  Mensaje{"Archivo existente. Desea reemplazarlo?\r\nOprima 'SI' para reemplazarlo, 'No' para "
                          "agregarle informaci\xF3n",
                          "Archivo existente", Botones::YesNo, Icono::Error, 2},
                  vida_.Mientras([this, archivo = *nombre, lineasDia, tomado, items, nombres](Respuesta r) {
                    // Only Yes replaces the file; every other answer appends to it.
                    GrabarExcel(archivo, r == Respuesta::Yes ? ModoArchivoSalida::Reemplazar : ModoArchivoSalida::Agregar,
                                lineasDia, tomado, items, nombres);
                  }));
      }));
}

// The day lines and the listing never come together, since the mode fills one or the other.
// Starting from lineasDia lets a single write serve both.
void VentanaListados::GrabarExcel(const std::string& archivo, ModoArchivoSalida modo,
                                  const std::vector<std::string>& lineasDia,
                                  const std::shared_ptr<ListadoTomado>& listado, const std::vector<int>& items,
                                  const std::vector<std::string>& nombres) {
  std::vector<std::string> lineas = lineasDia;
  if (listado) {
    {
      CursorEspera cursor;
      RecorrerListado(ctx_.entorno, *listado, [&](const Planilla& hoja, size_t) {
        const auto bloque = SeparadoFichadasDelMes(hoja, listado->encabezado, ctx_.Textos());
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
      });
    }
    // The warning waits for the wait cursor to end and comes before the write, so it is shown even
    // if the file then cannot be written.
    AvisarIlegibles(listado->recorrido);
  }
  if (!GrabarSalida(archivo, lineas, modo)) {
    AvisarArchivo(archivo);
    return;
  }
  // The day list has no ticks, so this step is for the employee listing only, and only after a
  // successful write.
  if (listado) SoltarMarcas(*listado, items, nombres);
}

}  // namespace vw
