// The technician's console of the window Parame: the memory grid and its
// keys, the console's buttons, and what each of them asks and shows. What
// goes to the clock is in parameters/ (technician_sends, memory_editor,
// readouts, technician_dump, parameter_sets).
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "parameters/parameter_sets.h"
#include "app/ui/progress_bar.h"
#include "parameters/parameter_texts.h"
#include "parameters/readouts.h"
#include "parameters/technician_commands.h"
#include "parameters/technician_dump.h"
#include "parameters/technician_sends.h"
#include "parameters/ui/parame_window.h"
#include "parameters/ui/technician_actions.h"
#include "parameters/ui/wait_box.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

namespace tp = texto_param;

namespace {

QString Q(std::string_view t) { return QStringDeWin1252(t); }

}  // namespace

// Makes a button whose action is dropped while the window is busy, tested at each click. It is
// also entered in botones_ under its name. DibujarGrilla and TeclaGrilla look buttons up there
// without a check, so a name changed here and not there would give them a null pointer.
QPushButton* VentanaParame::NuevoBoton(const QString& nombre, const QString& texto, std::function<void()> alPulsar) {
  auto* b = new QPushButton(texto, consola_);
  b->setObjectName(nombre);
  botones_[nombre] = b;
  connect(b, &QPushButton::clicked, this, [this, alPulsar] {
    if (!Ocupado()) alPulsar();
  });
  return b;
}

// The clock is a parameter because it is not always reloj_: GuardarModificaciones passes the one
// the editor's bytes were typed on.
ConsolaReloj VentanaParame::Llamada(RelojEnMano& reloj) {
  return {ctx_, e(), reloj, cancelar_, *espera_, ocupado_, this};
}

// Commands start here, before they ask the operator anything. On an empty result the callers just
// return, with no message of their own.
std::optional<ConsolaReloj> VentanaParame::Consola() {
  // The console commands the clock the window shows, never the program's
  // current record, which the clocks editor's selection moves: a record
  // that holds another clock now (or none) gets nothing.
  if (!SigueEnSuRegistro(e().config, reloj_)) {
    SinSuReloj();
    return std::nullopt;
  }
  // Nor, before it asks anything, while a session or another window's
  // command holds the line: the button was pressed inside that one's wait.
  if (!LineaParaConsola(Llamada(reloj_))) return std::nullopt;
  return Llamada(reloj_);
}

// ---------------------------------------------------------------------------
// Building the console.

void VentanaParame::ConstruirConsola(QVBoxLayout* layout) {
  consola_ = new QWidget(centralWidget());
  consola_->setObjectName(QStringLiteral("Consola"));
  auto* c = new QGridLayout(consola_);
  ConstruirGrilla(c);
  ConstruirEntradas(c);
  // Column 1, spanning five rows: the grid's row 0 and the four entries in rows 1 to 4.
  c->addLayout(BotonesConsola(), 0, 1, 5, 1);
  layout->addWidget(consola_);
  ConstruirClave(layout);
  // The same call the "Salir" button makes, so the window opens in the state that button leaves.
  // It comes last, when the widgets exist.
  MostrarConsolaTecnica(false);
}

void VentanaParame::ConstruirGrilla(QGridLayout* c) {
  // Row 0 and column 0 are ordinary cells used as headings, so the 256 bytes of a page sit in rows
  // and columns 1 to 16, the same numbers the editor's Celda and Marcada take.
  grid_ = new QTableWidget(17, 17, consola_);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setColumnWidth(0, 44);
  for (int col = 1; col <= 16; ++col) grid_->setColumnWidth(col, 26);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the scroll bars off the whole page has to fit: 44 + 16 * 26 = 460 pixels of columns and
  // 17 * 17 = 289 of rows, plus the frame on both sides and 2 to spare. A change to a column width
  // or row height must be made here too.
  grid_->setFixedSize(44 + 16 * 26 + 2 * grid_->frameWidth() + 2, 17 * 17 + 2 * grid_->frameWidth() + 2);
  for (int f = 0; f < 17; ++f) grid_->setRowHeight(f, 17);
  for (int f = 0; f < 17; ++f)
    for (int col = 0; col < 17; ++col) {
      auto* it = new QTableWidgetItem;
      it->setTextAlignment(Qt::AlignCenter);
      if (f == 0 || col == 0) {
        // Headers: the cursor never stands on them.
        it->setBackground(palette().button());
        it->setFlags(Qt::ItemIsEnabled);
      }
      grid_->setItem(f, col, it);
    }
  // The heading is the low digit of the address: column 1 shows 0, column 11 shows A and column 16
  // shows F.
  for (int col = 1; col <= 16; ++col) grid_->item(0, col)->setText(QString::number(col - 1, 16).toUpper());
  grid_->installEventFilter(this);
  // Sends the current cell back when it lands on a heading. Moving it fires this signal again, and
  // that ends at the first test only because cursor_ stands on a memory cell, so its row and
  // column must never be below 1.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int f, int col) {
    if (f >= 1 && col >= 1) return;
    grid_->setCurrentCell(cursor_.fila, cursor_.columna);
  });
  c->addWidget(grid_, 0, 0, 1, 1);
  logTxt_ = new QPlainTextEdit(consola_);
  logTxt_->setObjectName(QStringLiteral("LogTxt"));
  logTxt_->setReadOnly(true);
  logTxt_->setFont(QFont(QStringLiteral("Courier"), 9));
  // Shares the layout cell of the grid, so only one of the two should be visible. Informacion
  // hides the grid to show this text, and the paging buttons hide the text before they load a
  // page.
  c->addWidget(logTxt_, 0, 0, 1, 1);
  logTxt_->hide();
}

void VentanaParame::ConstruirEntradas(QGridLayout* c) {
  auto* save = NuevoBoton(QStringLiteral("SaveChanges"), QStringLiteral("Guardar modificaciones"),
                          [this] { GuardarModificaciones(); });
  c->addWidget(save, 1, 0);
  inAdd_ = new QLineEdit(consola_);
  inAdd_->setObjectName(QStringLiteral("InAdd"));
  inAdd_->setMaxLength(2);
  inAdd_->setText(QStringLiteral("00"));
  // CargarPaginaActual takes its page from this entry, so whoever wants another page loaded writes
  // it here first, as PasarPagina does.
  connect(inAdd_, &QLineEdit::returnPressed, this, [this] {
    if (!Ocupado()) CargarPaginaActual();
  });
  c->addWidget(inAdd_, 2, 0);
  cmndMan_ = new QLineEdit(consola_);
  cmndMan_->setObjectName(QStringLiteral("CmndMan"));
  connect(cmndMan_, &QLineEdit::returnPressed, this, [this] {
    const std::string t = Win1252DeQString(cmndMan_->text());
    // A Return pressed while the window is busy leaves the entry and its text as they are.
    // Otherwise the text is copied before the entry is cleared, and the entry is hidden before the
    // command runs.
    if (t.empty() || Ocupado()) return;
    cmndMan_->hide();
    cmndMan_->clear();
    ComandoManual(t);
  });
  c->addWidget(cmndMan_, 3, 0);
  pcProc_ = new BarraProgreso(consola_);
  pcProc_->setObjectName(QStringLiteral("PcProc"));
  c->addWidget(pcProc_, 4, 0);
  pcProc_->hide();
}

QGridLayout* VentanaParame::BotonesConsola() {
  auto* botones = new QGridLayout;
  int n = 0;
  auto poner = [&](const QString& nombre, const QString& texto, std::function<void()> alPulsar) {
    // Two buttons to a row in the order of the calls below: the seventh (n = 6) goes to row 3,
    // column 0. Putting one in between moves the ones after it.
    botones->addWidget(NuevoBoton(nombre, texto, std::move(alPulsar)), n / 2, n % 2);
    ++n;
  };
  // Makes the action of a view button. It changes how the cells are written and redraws them,
  // without reading the clock again.
  auto vista = [this](VistaMemoria v) {
    return [this, v] {
      editor_.FijarVista(v);
      DibujarGrilla();
    };
  };
  poner(QStringLiteral("fHex"), QStringLiteral("HEX"), vista(VistaMemoria::Hex));
  poner(QStringLiteral("fDec"), QStringLiteral("DEC"), vista(VistaMemoria::Decimal));
  poner(QStringLiteral("fAscii"), QStringLiteral("ASCII"), vista(VistaMemoria::Caracteres));
  poner(QStringLiteral("ReLeer"), QStringLiteral("Actualizar"), [this] {
    logTxt_->hide();
    CargarPaginaActual();
  });
  // Only opens the entry. The page is read when Return is pressed in it, and CargarPaginaActual
  // hides it again.
  poner(QStringLiteral("MAdd"), QStringLiteral("Mem-Add"), [this] {
    logTxt_->hide();
    inAdd_->show();
    inAdd_->selectAll();
    inAdd_->setFocus();
  });
  poner(QStringLiteral("Mas"), QStringLiteral("+"), [this] {
    logTxt_->hide();
    PasarPagina(true);
    cursor_ = {};
  });
  poner(QStringLiteral("Menos"), QStringLiteral("-"), [this] {
    logTxt_->hide();
    PasarPagina(false);
  });
  poner(QStringLiteral("Variables"), QStringLiteral("Información"), [this] { Informacion(); });
  poner(QStringLiteral("Manual"), QStringLiteral("Cdo.manual"), [this] {
    cmndMan_->show();
    cmndMan_->setFocus();
  });
  poner(QStringLiteral("Salida"), QStringLiteral("Salir"), [this] { MostrarConsolaTecnica(false); });
  poner(QStringLiteral("Inicializar"), QStringLiteral("Inicializar"), [this] { EstadoReloj(); });
  poner(QStringLiteral("Borrar"), QStringLiteral("Borrar fich."), [this] { BorrarFichadas(); });
  poner(QStringLiteral("SuspeTodos"), QStringLiteral("Susp.total"), [this] { ComandoConfirmado(OrdenTecnica::SuspenderTodas); });
  poner(QStringLiteral("HabiliTodos"), QStringLiteral("Habil.total"), [this] { ComandoConfirmado(OrdenTecnica::HabilitarTodas); });
  poner(QStringLiteral("Cacheo"), QStringLiteral("Cacheo"), [this] { CacheoTecnico(); });
  poner(QStringLiteral("TAbrp"), QStringLiteral("T.Abrep."), [this] { TiempoApertura(); });
  poner(QStringLiteral("FecHor"), QStringLiteral("Fech y hora"), [this] { FechaHora(); });
  poner(QStringLiteral("ByEprom"), QStringLiteral("Set Eprom"), [this] { ComandoConfirmado(OrdenTecnica::Inicializar); });
  poner(QStringLiteral("Suspe1"), QStringLiteral("Susp.a uno"), [this] { TarjetaUno(false); });
  poner(QStringLiteral("Habili1"), QStringLiteral("Habil.a uno"), [this] { TarjetaUno(true); });
  poner(QStringLiteral("TMEF"), QStringLiteral("T.M.E.F."), [this] { TmefTecnico(); });
  poner(QStringLiteral("GetDump"), QStringLiteral("DUMP"), [this] { Dump(); });
  // The first flag is the direction, true for sending to the clock, and the second picks the total
  // set instead of the configuration one.
  poner(QStringLiteral("GetParm1"), QStringLiteral("Consg. Parametros"), [this] { ParametrosArchivo(false, false); });
  poner(QStringLiteral("SendParm1"), QStringLiteral("Enviar Parametros"), [this] { ParametrosArchivo(true, false); });
  poner(QStringLiteral("GetParmTotal"), QStringLiteral("Consg. Parm. Total"), [this] { ParametrosArchivo(false, true); });
  poner(QStringLiteral("SendParmTotal"), QStringLiteral("Enviar Parm. Total"), [this] { ParametrosArchivo(true, true); });
  return botones;
}

void VentanaParame::ConstruirClave(QVBoxLayout* layout) {
  panelClave_ = new QGroupBox(QStringLiteral("Ingrese clave técnica"), centralWidget());
  panelClave_->setObjectName(QStringLiteral("Panelclave"));
  auto* pc = new QHBoxLayout(panelClave_);
  claveTec_ = new QLineEdit(panelClave_);
  claveTec_->setObjectName(QStringLiteral("ClaveTec"));
  claveTec_->setEchoMode(QLineEdit::Password);
  claveTec_->installEventFilter(this);
  connect(claveTec_, &QLineEdit::returnPressed, this, [this] { ClaveIngresada(); });
  pc->addWidget(claveTec_);
  layout->addWidget(panelClave_);
  panelClave_->hide();

  // The way into the technician mode: a label without text at the bottom
  // left, answering a click while a clock's line is open.
  tecnico2_ = new QLabel(centralWidget());
  tecnico2_->setObjectName(QStringLiteral("tecnico2"));
  tecnico2_->setFixedSize(33, 33);
  // A QLabel has no click signal, so the mouse press has to be caught in the window's event
  // filter.
  tecnico2_->installEventFilter(this);
  layout->addWidget(tecnico2_, 0, Qt::AlignLeft | Qt::AlignBottom);
}

// ---------------------------------------------------------------------------
// The memory grid.

void VentanaParame::DibujarGrilla() {
  grid_->item(0, 0)->setText(Q(editor_.Pagina() + "00"));
  for (int f = 1; f <= 16; ++f) {
    grid_->item(f, 0)->setText(Q(editor_.RotuloFila(f)));
    for (int c = 1; c <= 16; ++c) {
      QTableWidgetItem* it = grid_->item(f, c);
      it->setText(Q(editor_.Celda(f, c)));
      // Red marks bytes that were typed and that the clock has not taken. Black is set as well
      // because the cells are reused from one drawing to the next and would keep an old red.
      it->setForeground(editor_.Marcada(f, c) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
  }
  grid_->setCurrentCell(cursor_.fila, cursor_.columna);
  // The button appears only while there is something to save and the console itself is on screen.
  // The grid has to be redrawn after each change for this to stay true.
  botones_[QStringLiteral("SaveChanges")]->setVisible(editor_.HayCambios() && consola_->isVisible());
}

// Handles a key pressed on the grid and returns true when it was used, false to leave it to the
// table. In the hexadecimal view left and right go through the editor's digit steps, and in the
// other views they move by whole cells.
bool VentanaParame::TeclaGrilla(const QKeyEvent& k) {
  // The cursor is the grid's current cell unless the mouse put it on a
  // header; the digit within the cell is the editor's.
  const int f = grid_->currentRow(), c = grid_->currentColumn();
  if (f >= 1 && c >= 1 && (f != cursor_.fila || c != cursor_.columna)) cursor_ = {f, c, 0};
  const bool hex = editor_.Vista() == VistaMemoria::Hex;
  switch (k.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Pressing the button, rather than calling PasarPagina, keeps what the button does besides:
      // the busy check and hiding the readout. Page Up goes to the next page and Page Down to the
      // previous one.
      botones_[k.key() == Qt::Key_PageUp ? QStringLiteral("Mas") : QStringLiteral("Menos")]->click();
      return true;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      cursor_ = hex ? EditorMemoria::Pulsar(cursor_, EditorMemoria::Flecha::Derecha) : EditorMemoria::Mover(cursor_, 1);
      break;
    case Qt::Key_Left:
      cursor_ = hex ? EditorMemoria::Pulsar(cursor_, EditorMemoria::Flecha::Izquierda) : EditorMemoria::Mover(cursor_, -1);
      break;
    case Qt::Key_Up:
      // Mover takes a direction code, not a distance: -1 and 1 are left and right, -2 and 2 are up
      // and down.
      cursor_ = EditorMemoria::Mover(cursor_, -2);
      break;
    case Qt::Key_Down:
      cursor_ = EditorMemoria::Mover(cursor_, 2);
      break;
    default: {
      const QString t = k.text();
      // Bytes can be typed only in the hexadecimal view. The test for a single ASCII character
      // also makes the cast to char below exact.
      if (!hex || t.size() != 1 || t[0].unicode() > 0x7F) return false;
      const EditorMemoria::Cursor antes = cursor_;
      cursor_ = editor_.TeclearDigito(cursor_, static_cast<char>(t[0].unicode()));
      // A cursor that did not move is taken to mean that the key was no digit, so nothing is
      // redrawn and the key goes on to the table.
      if (cursor_.fila == antes.fila && cursor_.columna == antes.columna && cursor_.digito == antes.digito) return false;
      break;
    }
  }
  DibujarGrilla();
  return true;
}

void VentanaParame::PasarPagina(bool siguiente) {
  // The entry names the next page; the grid moves to it once it is read.
  const std::string mostrada = editor_.Pagina();
  // The editor is moved only to learn the neighbouring page's name and is put back at once. If the
  // reading is then refused, the grid's page is still the one it shows.
  siguiente ? editor_.Siguiente() : editor_.Anterior();
  inAdd_->setText(Q(editor_.Pagina()));
  editor_.FijarPagina(mostrada);
  CargarPaginaActual();
}

void VentanaParame::CargarPaginaActual() {
  const auto pagina = EditorMemoria::NormalizarPagina(Win1252DeQString(inAdd_->text()));
  // Returning here leaves the entry visible with the wrong text in it, ready to be corrected.
  if (!pagina) {
    Mensaje(ctx_.Textos()[tp::IngresoInvalido]);
    return;
  }
  // Index 0 means that the window has no clock. Consola is not asked in that case, so that an
  // empty result with an index other than 0 can only mean a refusal.
  const std::optional<ConsolaReloj> c = reloj_.indice != 0 ? Consola() : std::optional<ConsolaReloj>();
  if (reloj_.indice != 0 && !c) {
    // Refused: the grid stays on the page it shows, and shows the window's
    // clock only.
    inAdd_->setText(Q(editor_.Pagina()));
    editor_.FijarReloj(reloj_);
  } else {
    inAdd_->setText(Q(*pagina));
    editor_.FijarPagina(*pagina);
    if (c) {
      const ResultadoEnlace r = ConEspera(*c, [&] { return CargarPagina(e(), c->reloj, editor_, cancelar_); });
      // A reading the operator cancelled is not reported as a failure.
      if (!r && !r.Cancelado()) FalloEnlace(tp::NoResponde, r);
    } else {
      // No clock: the grid shows none, nor what was typed on one.
      editor_.FijarReloj({});
    }
  }
  inAdd_->hide();
  grid_->show();
  DibujarGrilla();
}

void VentanaParame::GuardarModificaciones() {
  // The typed bytes go to the clock they were typed on, the one the grid
  // shows.
  RelojEnMano delEditor = editor_.Reloj();
  // delEditor is a local copy because Llamada needs a clock it can refer to and change. reloj_ is
  // not used, as the window may show another clock by now.
  const ResultadoEnlace r = ConEspera(Llamada(delEditor), [&] { return GuardarCambios(e(), editor_, cancelar_); });
  // What the clock did not take stays red.
  if (!r) FalloEnlace(tp::NoResponde, r);
  DibujarGrilla();
}

// ---------------------------------------------------------------------------
// Readouts and commands.

void VentanaParame::Informacion() {
  const auto c = Consola();
  if (!c) return;
  grid_->hide();
  // Emptied before the call, so the previous readout is not on screen while the new one is
  // awaited. A refusal by Consola comes earlier and leaves the grid in place.
  logTxt_->clear();
  logTxt_->show();
  const Lectura l = ConEspera(*c, [&] { return LeerInformacionReloj(e(), c->reloj, cancelar_); });
  if (NadaEnviado(l.resultado)) {
    logTxt_->hide();
    SinSuReloj(l.resultado);
    return;
  }
  if (!l.identificado) {
    Tecnico();
    return;
  }
  QStringList q;
  for (const auto& linea : l.lineas) q << Q(linea);
  logTxt_->setPlainText(q.join(QLatin1Char('\n')));
}

void VentanaParame::EstadoReloj() {
  if (auto c = Consola()) AccionEstado(*c);
}

void VentanaParame::BorrarFichadas() {
  if (auto c = Consola()) AccionBorrar(*c, s_.borrarFichadas);
}

void VentanaParame::FechaHora() {
  if (auto c = Consola()) AccionFechaHora(*c);
}

// A setting can end in three ways. When nothing was sent, as with a model that keeps the value for
// later, there is no message. When the clock took it, the text is the one the send chose, which
// can differ by model. Otherwise the failure is shown.
void VentanaParame::Avisar(const EnvioTecnico& envio) {
  if (!envio.enviado) return;
  if (envio.resultado) Mensaje(ctx_.Textos()[envio.aviso]);
  else FalloEnlace(tp::NoResponde, envio.resultado);
}

void VentanaParame::ComandoConfirmado(OrdenTecnica orden) {
  const auto c = Consola();
  if (!c) return;
  // Tested before the question, so the operator is not asked to confirm an order this model cannot
  // take.
  if (!OrdenAdmitida(c->reloj.modelo)) {
    Mensaje(ctx_.Textos()[tp::NoImplementada]);
    return;
  }
  // PreguntaOrden gives no text for an order that needs no confirmation, such as HabilitarTodas,
  // and that order goes straight out. Suspending everyone and initializing do ask.
  if (const auto pregunta = PreguntaOrden(orden); pregunta && !Pregunta(*pregunta)) return;
  Avisar(ConEspera(*c, [&] { return EnviarOrden(e(), c->reloj, orden, cancelar_); }));
}

void VentanaParame::TarjetaUno(bool habilitar) {
  const auto c = Consola();
  if (!c) return;
  const auto r = Entrada(ctx_.Textos()[tp::PideTarjeta], ctx_.Textos()[habilitar ? tp::HabilitarUno : tp::SuspenderUno], "");
  // The typed number is checked against the digits this clock uses, so it must come from c->reloj.
  // The vw:: is needed because the member function Entrada hides the type of that name.
  const vw::Entrada t = NumeroTarjeta(r, c->reloj.digitos);
  if (!Aceptada(t)) return;
  // On a VORN, card 00042 goes out as 500042 to enable it and as 400042 to suspend it.
  const ResultadoEnlace envio =
      ConEspera(*c, [&] { return EnviarTarjetaUno(e(), c->reloj, habilitar, t.valor, cancelar_); });
  if (envio) Mensaje(ctx_.Textos()[tp::TarjetaN] + t.valor + ctx_.Textos()[habilitar ? tp::Habilitada : tp::Deshabilitada]);
  else FalloEnlace(tp::NoResponde, envio);
}

void VentanaParame::CacheoTecnico() {
  const auto c = Consola();
  if (!c) return;
  const vw::Entrada d = DigitosCacheo(Entrada(ctx_.Textos()[tp::PideCacheo], ctx_.Textos()[tp::TituloCacheo], ""));
  if (!Aceptada(d)) return;
  // The digits 05 reach a VORN as the command 705, while an NW clock takes its value as a byte of
  // the parameter block.
  Avisar(ConEspera(*c, [&] { return EnviarCacheo(e(), c->reloj, d.valor, cancelar_); }));
}

void VentanaParame::TmefTecnico() {
  const auto c = Consola();
  if (!c) return;
  const vw::Entrada d = DigitosTmef(Entrada(ctx_.Textos()[tp::PideTmef], ctx_.Textos()[tp::TituloTmef], ""));
  if (!Aceptada(d)) return;
  // 0A goes to a VORN as W90250A and is written to an NW clock as the byte 0A. The two have
  // different notices, which Avisar takes from the result.
  Avisar(ConEspera(*c, [&] { return EnviarTmef(e(), c->reloj, d.valor, cancelar_); }));
}

void VentanaParame::TiempoApertura() {
  const auto c = Consola();
  if (!c) return;
  const auto t = TiempoDeRespuesta(
      Entrada(ctx_.Textos()[tp::PideApertura], ctx_.Textos()[tp::TituloApertura], Trim(Str(v_.TiempoAbrepuerta))), true);
  if (!Aceptada(t)) return;
  // Kept in the window's values before the model is looked at, so it is not lost on a clock that
  // does not take it now.
  v_.TiempoAbrepuerta = t.valor;
  // Only some models take the time at once; on a VORN it waits for "Aplicar". An NW clock stores
  // half seconds, so 2.5 is written as 05.
  if (!AperturaAlInstante(c->reloj.modelo)) return;
  Avisar(ConEspera(*c, [&] { return EnviarTiempoApertura(e(), c->reloj, t.valor, cancelar_); }));
}

// Not all texts are clock commands: "-" closes the clock's line, "+" opens it again, and a text
// such as "ATZ" is meant for the modem. After "-" the next page read opens the line by itself.
void VentanaParame::ComandoManual(const std::string& texto) {
  const auto c = Consola();
  if (!c) return;
  // The typed command gets no feedback of its own, but is never sent to
  // another clock unsaid.
  const ResultadoEnlace r = ConEspera(*c, [&] { return ComandoManualTecnico(e(), c->reloj, texto, cancelar_); });
  if (NadaEnviado(r)) SinSuReloj(r);
}

// ---------------------------------------------------------------------------
// Dumps and parameter sets.

void VentanaParame::Dump() {
  const auto c = Consola();
  if (!c) return;
  const auto r = Entrada("1: Hacer, 2:Enviar", "", "");
  if (r && Val(*r) == 2) {
    EnviarDump(*c);
    return;
  }
  // Set back to zero before it is shown, or the bar would appear with the end of the previous
  // dump.
  pcProc_->setValue(0);
  pcProc_->show();
  const VolcadoTecnico v = ConEspera(*c, [&] {
    return VolcarMemoriaTecnico(e(), c->reloj, ctx_.Textos()[tp::PedidoPorOperador],
                                [this](int p) { pcProc_->setValue(p); }, cancelar_);
  });
  pcProc_->hide();
  // The tests go from the earliest obstacle to the latest: no name, no line, no file written, and
  // last a file that may be cut short. The name comes first because the later messages quote it.
  if (v.nombre.empty()) {
    Mensaje("No hay un nombre libre y seguro para el dump del equipo " + SerieDelReloj(c->reloj) + ".");
    return;
  }
  if (!v.linea) {
    FalloEnlace(tp::NoResponde, v.linea);
    return;
  }
  if (!v.escrito) {
    Mensaje("No se pudo grabar el archivo " + v.nombre + ".");
    return;
  }
  // A file that was written can still be incomplete, so its message says whether the operator
  // stopped the dump or the clock did.
  const char* corte = v.completo    ? ""
                      : v.cancelado ? " (incompleto: cancelado por el operador)"
                                    : " (incompleto: el equipo dej\xF3 de contestar)";
  Mensaje("El archivo " + v.nombre + " fue generado" + corte);
}

void VentanaParame::EnviarDump(const ConsolaReloj& c) {
  const auto nombre = Entrada("Nombre del archivo", "", "");
  if (!nombre || nombre->empty()) return;
  // The file is read whole before anything is sent, so one that cannot be read leaves the clock
  // untouched.
  const auto d = LeerReenvioDump(e().entorno, *nombre);
  if (!d) {
    Mensaje("No se pudo leer el archivo " + *nombre + ".");
    return;
  }
  const ResultadoReenvio r = ConEspera(c, [&] {
    return ReenviarDump(e(), c.reloj, d->comandos, [this](const std::string& l) { setWindowTitle(Q(l)); }, cancelar_);
  });
  // The progress was written into the window's title, so the title is restored whether the sending
  // worked or not.
  TituloReloj();
  if (!r.resultado) FalloEnlace(tp::NoResponde, r.resultado);
  // Told apart from the link's result: these lines were left out when the file was read, so they
  // are reported even if the rest went well.
  if (d->lineasRechazadas > 0)
    Mensaje(std::to_string(d->lineasRechazadas) + " l\xEDneas del archivo no son de memoria y no se enviaron.");
}

void VentanaParame::ParametrosArchivo(bool enviar, bool total) {
  const auto c = Consola();
  if (!c) return;
  const ConjuntoParametros conjunto = ConjuntoDe(total);
  PedidoArchivo pedido;
  pedido.filtro = conjunto.Filtro();
  pedido.carpetaInicial = e().entorno.carpeta.string();
  // A set is saved under a name that may be new; the question below
  // confirms the name, so the dialog asks nothing of its own.
  pedido.preguntarReemplazo = false;
  Dialogos& d = ctx_.entorno.dialogos;
  // These dialogs return their answer here, so the steps below run in order and a null answer
  // means the operator cancelled.
  const auto archivo = enviar ? d.AbrirArchivo(pedido) : d.GuardarArchivo(pedido);
  if (!archivo) return;
  const std::string pregunta = enviar ? (total ? "Los parametros totales  se obtienen desde:"
                                               : "Los parametros de configuracion se obtienen desde:")
                                      : "Los parametros se salvaran en:";
  if (d.MsgBox(pregunta + "\r\n" + *archivo, Botones::OkCancel) != Respuesta::Ok) return;
  if (!enviar && !ListaPresente(e().entorno, conjunto)) {
    Mensaje("No se encontr\xF3 la lista de par\xE1metros " + conjunto.lista + ".");
    return;
  }
  ResultadoEnlace linea;
  const ResultadoArchivo r = ConEspera(
      *c, [&] { return TransferirConjunto(e(), c->reloj, conjunto, enviar, *archivo, cancelar_, &linea); });
  // linea is filled by the transfer with the link's own result. It is looked at before r, so that
  // a clock that was sent nothing gets its exact reason and not the general message below.
  if (NadaEnviado(linea)) {
    SinSuReloj(linea);
    return;
  }
  if (!r.ok) {
    Mensaje(ctx_.Textos()[tp::NoResponde] + (r.motivo.empty() ? "" : "\r\n" + r.motivo));
    return;
  }
  Mensaje((enviar ? (total ? "Parametros totales enviados desde:" : "Parametros de configuracion enviados desde:")
                  : "Parametros salvados en:") +
          std::string("\r\n") + *archivo);
}

}  // namespace vw
