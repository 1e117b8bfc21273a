/*
 * Edits the schedules one at a time: edicion_ holds them all, Pantalla reads the boxes into a
 * PantallaHorario and Mostrar writes one back. Moving or adding hands the boxes to edicion_ first
 * and then shows the schedule it stands on. Typing passes through Tecleado, and the arrows, Enter,
 * F2 and F3 through eventFilter. The enabled state of "Aplicar" stands for unapplied changes:
 * Aplicar turns it off once the file is written, and Cancelar reads it to decide whether to ask.
 * Results of questions and of applying arrive in callbacks, so later steps belong inside them.
 */
#include "masterdata/ui/schedule_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "masterdata/messages.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// An index into the three-language arrays below, ordered Spanish, Portuguese, English. A language
// outside 0 to 2, such as -1 or 5, falls back to Spanish, which keeps the index in range.
size_t Idioma(int idioma) { return idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0; }

// The window's own questions (the text table has no slot for them).
const char* kEliminarPregunta[] = {"Est\xE1 seguro de eliminar este horario",
                                   "Tem certeza de eliminar este hor\xE1rio",
                                   "Are you sure you want to delete this schedule"};
const char* kEliminarTitulo[] = {"Eliminar horario", "Eliminar hor\xE1rio", "Delete schedule"};
const char* kModificados[] = {"Algunos datos fueron modificados\r\nDesea salvarlos",
                              "Alguns dados foram modificados\r\nDeseja salv\xE1-los",
                              "Some data were modified\r\nDo you want to save them"};
const char* kTituloDefinicion[] = {"Definici\xF3n de horarios", "Defini\xE7\xE3o de hor\xE1rios",
                                   "Schedule definition"};

// A caption with its own three texts instead of a slot in the text table.
FilaTitulo Fija(const char* objeto, const char* es, const char* pt, const char* en) {
  return Titulo(objeto, {Fijo(es, pt, en)});
}

}  // namespace

std::vector<FilaTitulo> FilasTitulosDefHorario() {
  // The texts are Windows-1252 bytes. A literal is cut in two where the letter after a hex escape
  // is itself a hex digit: joined, the escape would swallow the d of "digo".
  std::vector<FilaTitulo> f = {
      Fija("", "Horarios", "Hor\xE1rios", "Schedules"),
      Fija("LabelCodigo", "C\xF3" "digo", "C\xF3" "digo", "Code"),
      Fija("LabelDescripcion", "Descripci\xF3n", "Descri\xE7\xE3o", "Description"),
      Fija("Agregar", "Agregar horario", "Adicionar hor\xE1rio", "Add schedule"),
      Fija("Eliminar", "Eliminar horario", "Eliminar hor\xE1rio", "Delete schedule"),
      Fija("FrameFichadas", "Fichadas", "Batidas", "Punches"),
      Fija("FrameExtras", "Extras autorizadas", "Extras autorizadas", "Authorised overtime"),
      Fija("LabelTole0", "Tolerancia llegada tarde", "Toler\xE2ncia de atraso", "Late arrival tolerance"),
      Fija("LabelTole1", "Tolerancia salida anticipada", "Toler\xE2ncia de sa\xED" "da antecipada",
           "Early departure tolerance"),
      Fija("LabelTole2", "Tolerancia hora extra", "Toler\xE2ncia de hora extra", "Overtime tolerance"),
      Fija("LabelModulo", "M\xF3" "dulo de hora extra", "M\xF3" "dulo de hora extra", "Overtime module"),
      Fija("LabelMinimo", "M\xEDnimo de extras diarias", "M\xEDnimo de extras di\xE1rias", "Daily overtime minimum"),
      Fija("Aceptar", "Aceptar", "Aceitar", "OK"),
      Fija("Cancelar", "Cancelar", "Cancelar", "Cancel"),
      Fija("Aplicar", "Aplicar", "Aplicar", "Apply"),
      Fija("StatusBar1", "F2: Borrar d\xED" "a - F3: Copiar d\xED" "a anterior",
           "F2: Apagar dia - F3: Copiar dia anterior", "F2: Clear day - F3: Copy previous day"),
  };
  // LabelMinutos0 to LabelMinutos2, the units beside the three tolerance boxes.
  for (int t = 0; t < 3; ++t)
    f.push_back(Titulo("LabelMinutos" + std::to_string(t), {Fijo("minutos", "minutos", "minutes")}));
  // CabezaF0 to CabezaF3 and CabezaE0 to CabezaE3. In group F the even columns are entries and the
  // odd ones exits; in group E the first three are signs alike in all languages and just the
  // fourth is translated. Column 1 gives "Sale", "Sai" and "Out" in F, and the same sign three
  // times in E.
  for (const char* grupo : {"F", "E"}) {
    for (int c = 0; c < 4; ++c) {
      const bool fichadas = grupo[0] == 'F';
      const char* es = fichadas ? (c % 2 == 0 ? "Entra" : "Sale")
                                : (c == 0 ? ":::<" : c == 1 ? ">:::<" : c == 2 ? ">:::" : "M\xE1x");
      const char* pt = fichadas ? (c % 2 == 0 ? "Entra" : "Sai") : (c == 3 ? "M\xE1x" : es);
      const char* en = fichadas ? (c % 2 == 0 ? "In" : "Out") : (c == 3 ? "Max" : es);
      f.push_back(Titulo(std::string("Cabeza") + grupo + std::to_string(c), {Fijo(es, pt, en)}));
    }
  }
  // DiaF0 to DiaF6 and DiaE0 to DiaE6: the same weekday names for both groups, under the names the
  // constructor gives the labels.
  for (const char* grupo : {"F", "E"})
    for (int d = 0; d < 7; ++d)
      f.push_back(Titulo(std::string("Dia") + grupo + std::to_string(d),
                         {Fijo(NombreDia(d, 0), NombreDia(d, 1), NombreDia(d, 2))}));
  return f;
}

// The constructor calls this again after the start of the program; rows already registered are
// left as they are.
void RegistrarTitulosDefHorario(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaDefHorario).empty()) registro.Registrar(kVentanaDefHorario, FilasTitulosDefHorario());
}

// The box is wide enough for one digit more than it accepts, plus 12 pixels: three digits for a
// box of two. The event filter set here is what brings the box its arrow keys and select-on-focus;
// the code and description boxes are made without it.
QLineEdit* VentanaDefHorario::NuevaCaja(QWidget* padre, const QString& nombre, int largo) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(nombre);
  c->setMaxLength(largo);
  c->setAlignment(Qt::AlignCenter);
  c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (largo + 1) + 12);
  c->installEventFilter(this);
  return c;
}

// Builds the widgets under the names the caption rows use, then translates them, then reads the
// schedules. The boxes stay empty until showEvent fills them.
VentanaDefHorario::VentanaDefHorario(ContextoMaestrosUi& contexto, QWidget* padre) : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaDefHorario);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosDefHorario(ctx_.titulos);

  auto etiqueta = [](QWidget* padre, const std::string& nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromStdString(nombre));
    return l;
  };
  auto* cabecera = new QHBoxLayout;
  code_ = new QLineEdit(this);
  code_->setObjectName(QStringLiteral("CodeHorario"));
  code_->setMaxLength(10);
  descri_ = new QLineEdit(this);
  descri_->setObjectName(QStringLiteral("DescriHorario"));
  descri_->setMaxLength(30);
  descri_->setMinimumWidth(PxDe(*this, 3600));
  auto* arriba = new QToolButton(this);
  arriba->setObjectName(QStringLiteral("UDHorariosArriba"));
  arriba->setArrowType(Qt::UpArrow);
  auto* abajo = new QToolButton(this);
  abajo->setObjectName(QStringLiteral("UDHorariosAbajo"));
  abajo->setArrowType(Qt::DownArrow);
  numero_ = new QLabel(this);
  numero_->setObjectName(QStringLiteral("NumeroHorario"));
  numero_->setAlignment(Qt::AlignCenter);
  // Room for a long counter from the start, so the header does not shift as the numbers grow.
  numero_->setMinimumWidth(numero_->fontMetrics().horizontalAdvance(QStringLiteral("100 / 100")) + 8);
  auto* agregar = new QPushButton(this);
  agregar->setObjectName(QStringLiteral("Agregar"));
  auto* eliminar = new QPushButton(this);
  eliminar->setObjectName(QStringLiteral("Eliminar"));
  cabecera->addWidget(etiqueta(this, "LabelCodigo"));
  cabecera->addWidget(code_);
  cabecera->addWidget(etiqueta(this, "LabelDescripcion"));
  cabecera->addWidget(descri_, 1);
  cabecera->addWidget(abajo);
  cabecera->addWidget(numero_);
  cabecera->addWidget(arriba);
  cabecera->addWidget(agregar);
  cabecera->addWidget(eliminar);
  // The up arrow goes to the next schedule and the down arrow to the one before.
  connect(arriba, &QToolButton::clicked, this, &VentanaDefHorario::Siguiente);
  connect(abajo, &QToolButton::clicked, this, &VentanaDefHorario::Anterior);
  connect(agregar, &QPushButton::clicked, this, &VentanaDefHorario::Agregar);
  connect(eliminar, &QPushButton::clicked, this, &VentanaDefHorario::Eliminar);

  // The two groups of seven weekday rows with four hh:mm pairs each.
  auto grupo = [&](const char* nombre, const char* letra, std::array<QLineEdit*, kCamposFichada>& cajas,
                   GrupoCajas g) {
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QString::fromLatin1(nombre));
    auto* rejilla = new QGridLayout(marco);
    rejilla->setHorizontalSpacing(2);
    for (int c = 0; c < 4; ++c) {
      QLabel* cab = etiqueta(marco, std::string("Cabeza") + letra + std::to_string(c));
      cab->setAlignment(Qt::AlignCenter);
      // Each pair takes two grid columns and a narrow gap follows it, so heading c starts at
      // column 1 + 3 * c: 1, 4, 7 and 10.
      rejilla->addWidget(cab, 0, 1 + 3 * c, 1, 2);
    }
    for (int d = 0; d < 7; ++d) {
      rejilla->addWidget(etiqueta(marco, std::string("Dia") + letra + std::to_string(d)), d + 1, 0);
      for (int p = 0; p < kCamposDia; ++p) {
        // Boxes are numbered day after day, so i / kCamposDia gives back the day, as eventFilter
        // relies on. Even boxes hold hours and odd ones their minutes.
        const int i = d * kCamposDia + p;
        // A passing name: the boxes are renamed once both groups are built.
        QLineEdit* caja = NuevaCaja(marco, QStringLiteral("%1_%2").arg(QString::fromLatin1(nombre)).arg(i), 2);
        cajas[static_cast<size_t>(i)] = caja;
        // Skips the gap columns: boxes 0 to 3 land in columns 1, 2, 4 and 5, and box 5 in 1 + 2 *
        // 3 + 1 = 8.
        rejilla->addWidget(caja, d + 1, 1 + (p / 2) * 3 + p % 2);
        connect(caja, &QLineEdit::textEdited, this, [this, g, i] { Tecleado(g, i); });
      }
    }
    for (int c = 0; c < 4; ++c) rejilla->setColumnMinimumWidth(3 + 3 * c, PxDe(*this, 120));
    return marco;
  };
  auto* fichadas = grupo("FrameFichadas", "F", horafich_, GrupoCajas::Horafich);
  fichadas->setObjectName(QStringLiteral("FrameFichadas"));
  auto* extras = grupo("FrameExtras", "E", extraFich_, GrupoCajas::ExtraFich);
  // Box names as the window's controls are known: Horafich_i, ExtraFich_i.
  for (int i = 0; i < kCamposFichada; ++i) {
    horafich_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Horafich_%1").arg(i));
    extraFich_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("ExtraFich_%1").arg(i));
  }
  auto* grupos = new QHBoxLayout;
  grupos->addWidget(fichadas);
  grupos->addWidget(extras);

  auto* pie = new QGridLayout;
  for (int t = 0; t < 3; ++t) {
    QLineEdit* caja = NuevaCaja(this, QStringLiteral("Tole_%1").arg(t), 3);
    caja->setAlignment(Qt::AlignRight);
    tole_[static_cast<size_t>(t)] = caja;
    // Tolerances are plain minutes, so typing here just marks a change and does not go through the
    // hour rules of Tecleado.
    connect(caja, &QLineEdit::textEdited, this, [this] { aplicar_->setEnabled(true); });
    pie->addWidget(etiqueta(this, "LabelTole" + std::to_string(t)), t, 0);
    pie->addWidget(caja, t, 1);
    pie->addWidget(etiqueta(this, "LabelMinutos" + std::to_string(t)), t, 2);
  }
  for (int i = 0; i < 4; ++i) {
    QLineEdit* caja = NuevaCaja(this, QStringLiteral("ExtraTole_%1").arg(i), 2);
    extraTole_[static_cast<size_t>(i)] = caja;
    connect(caja, &QLineEdit::textEdited, this, [this, i] { Tecleado(GrupoCajas::ExtraTole, i); });
    // Two hour-and-minute pairs: boxes 0 and 1 on row 0 beside LabelModulo, boxes 2 and 3 on row 1
    // beside LabelMinimo. Box 3 goes to row 1, column 6.
    pie->addWidget(caja, i / 2, 5 + i % 2);
  }
  pie->addWidget(etiqueta(this, "LabelModulo"), 0, 4);
  pie->addWidget(etiqueta(this, "LabelMinimo"), 1, 4);
  pie->setColumnMinimumWidth(3, PxDe(*this, 600));
  pie->setColumnStretch(7, 1);

  aceptar_ = new QPushButton(this);
  aceptar_->setObjectName(QStringLiteral("Aceptar"));
  auto* cancelar = new QPushButton(this);
  cancelar->setObjectName(QStringLiteral("Cancelar"));
  aplicar_ = new QPushButton(this);
  aplicar_->setObjectName(QStringLiteral("Aplicar"));
  aplicar_->setEnabled(false);
  // Enter moves between boxes in eventFilter; auto-default buttons would let the dialog press one
  // of them instead.
  for (QPushButton* b : {agregar, eliminar, aceptar_, cancelar, aplicar_}) b->setAutoDefault(false);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaDefHorario::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
  connect(aplicar_, &QPushButton::clicked, this, [this] { Aplicar(); });
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar);
  botones->addWidget(aplicar_);

  auto* estado = new QStatusBar(this);
  estado->setSizeGripEnabled(false);
  estado->addWidget(etiqueta(estado, "StatusBar1"), 1);

  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(cabecera);
  raiz->addLayout(grupos);
  raiz->addLayout(pie);
  raiz->addLayout(botones);
  raiz->addWidget(estado);

  // Tab runs through the entry and exit boxes row by row, then the overtime.
  QWidget* anterior = descri_;
  // std::exchange hands over the previous box and keeps this one for the next turn. The variable
  // runs through both loops, so the last entry box leads to the first overtime box.
  for (QLineEdit* c : horafich_) setTabOrder(std::exchange(anterior, c), c);
  for (QLineEdit* c : extraFich_) setTabOrder(std::exchange(anterior, c), c);

  TraducirVentana(*this, ctx_);
  AsegurarDatosMaestros(ctx_);
  // The schedules are read into this window's own edicion_. A positive result is the number that
  // did not fit in its capacity, and the operator is told how many.
  const int sobrantes = edicion_.Cargar(ctx_.entorno.carpeta);
  if (sobrantes > 0)
    ctx_.entorno.dialogos.MsgBox(TextoMaestros(MensajeMaestros::HorariosSobrantes, ctx_.Idioma(),
                                                        std::to_string(EdicionHorarios::kCapacidad),
                                                        std::to_string(sobrantes)),
                                          Botones::Ok, "", Icono::Exclamacion);
}

// An index outside the group gives nullptr instead of a bad access. eventFilter depends on it: it
// tries the same long range of indexes on the groups of four and three boxes. GrupoCajas::Aplicar
// is a place for the focus and has no box.
QLineEdit* VentanaDefHorario::Caja(GrupoCajas g, int i) const {
  switch (g) {
    case GrupoCajas::Horafich: return i >= 0 && i < kCamposFichada ? horafich_[static_cast<size_t>(i)] : nullptr;
    case GrupoCajas::ExtraFich: return i >= 0 && i < kCamposFichada ? extraFich_[static_cast<size_t>(i)] : nullptr;
    case GrupoCajas::ExtraTole: return i >= 0 && i < 4 ? extraTole_[static_cast<size_t>(i)] : nullptr;
    case GrupoCajas::Tole: return i >= 0 && i < 3 ? tole_[static_cast<size_t>(i)] : nullptr;
    case GrupoCajas::Aplicar: return nullptr;
  }
  return nullptr;
}

// Takes the texts as they stand, half-typed ones too; the checking is done when they are applied.
PantallaHorario VentanaDefHorario::Pantalla() const {
  PantallaHorario p;
  p.DescriHorario = Win1252DeQString(descri_->text());
  p.CodeHorario = Win1252DeQString(code_->text());
  for (size_t i = 0; i < horafich_.size(); ++i) {
    p.Horafich[i] = Win1252DeQString(horafich_[i]->text());
    p.ExtraFich[i] = Win1252DeQString(extraFich_[i]->text());
  }
  for (size_t i = 0; i < tole_.size(); ++i) p.Tole[i] = Win1252DeQString(tole_[i]->text());
  for (size_t i = 0; i < extraTole_.size(); ++i) p.ExtraTole[i] = Win1252DeQString(extraTole_[i]->text());
  return p;
}

void VentanaDefHorario::Mostrar(const PantallaHorario& p) {
  // setText is the program's change: the typing rules follow only what the
  // operator types (textEdited), so nothing here enables "Aplicar".
  descri_->setText(QStringDeWin1252(p.DescriHorario));
  code_->setText(QStringDeWin1252(p.CodeHorario));
  for (size_t i = 0; i < horafich_.size(); ++i) {
    horafich_[i]->setText(QStringDeWin1252(p.Horafich[i]));
    extraFich_[i]->setText(QStringDeWin1252(p.ExtraFich[i]));
  }
  for (size_t i = 0; i < tole_.size(); ++i) tole_[i]->setText(QStringDeWin1252(p.Tole[i]));
  for (size_t i = 0; i < extraTole_.size(); ++i) extraTole_[i]->setText(QStringDeWin1252(p.ExtraTole[i]));
  // The counter comes from edicion_ and not from p, so edicion_ must already stand on the schedule
  // being shown.
  numero_->setText(QStringLiteral("%1 / %2").arg(edicion_.HorarioEnPantalla()).arg(edicion_.CantHorarios()));
}

// Applies the typing rules to the box just edited. TeclearHora returns the text to leave, the
// cursor, perhaps new hours, and whether the box is finished. The index must be one of the
// group's, since the box is used without a check.
void VentanaDefHorario::Tecleado(GrupoCajas g, int i) {
  QLineEdit* caja = Caja(g, i);
  aplicar_->setEnabled(true);
  // Minutes are judged together with their hours, which are in the box before: box 5 goes with box
  // 4. An hours box passes an empty string.
  QLineEdit* horas = i % 2 == 1 ? Caja(g, i - 1) : nullptr;
  const Tecleo t = TeclearHora(i, Win1252DeQString(caja->text()), caja->cursorPosition(),
                               horas ? Win1252DeQString(horas->text()) : std::string());
  // setText sends no textEdited, so this does not call Tecleado again. It also moves the cursor to
  // the end, which is why the cursor is set after it.
  caja->setText(QStringDeWin1252(t.texto));
  caja->setCursorPosition(t.cursor);
  if (horas && t.horas) horas->setText(QStringDeWin1252(*t.horas));
  if (t.avanzar) Enfocar(Destino{g, SiguienteCaja(g, i), Caret::Fin});
}

void VentanaDefHorario::Enfocar(const Destino& d) {
  // A disabled button cannot take the focus, so with nothing to apply the focus goes to "Aceptar".
  if (d.grupo == GrupoCajas::Aplicar) {
    (aplicar_->isEnabled() ? aplicar_ : aceptar_)->setFocus();
    return;
  }
  QLineEdit* caja = Caja(d.grupo, d.indice);
  if (caja == nullptr) return;
  caja->setFocus();
  // The caret starts at one end of the text, as the move asks; setting it also clears a selection.
  caja->setCursorPosition(d.caret == Caret::Inicio ? 0 : static_cast<int>(caja->text().size()));
}

// Puts the focus on the field the check stopped at. The index counts just for Fichada, and Ninguno
// leaves the focus where it is.
void VentanaDefHorario::Foco(const VerificacionHorario& v) {
  switch (v.foco) {
    case CampoHorario::Descripcion: descri_->setFocus(); break;
    case CampoHorario::Codigo: code_->setFocus(); break;
    case CampoHorario::Tolerancia0: tole_[0]->setFocus(); break;
    case CampoHorario::Fichada: Enfocar(Destino{GrupoCajas::Horafich, v.indice, Caret::Fin}); break;
    case CampoHorario::Ninguno: break;
  }
}

void VentanaDefHorario::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TraducirVentana(*this, ctx_);
  // Ocultar clears this flag, so a show that follows no Ocultar keeps the schedule on screen. The
  // way back to the first one gives Anterior the stored values of each schedule, not the boxes,
  // which may still hold typing the operator dropped.
  if (!conservarPosicion_) {
    // Each opening starts on the first schedule.
    while (edicion_.HorarioEnPantalla() > 1) edicion_.Anterior(edicion_.Mostrar());
    Mostrar(edicion_.Mostrar());
    conservarPosicion_ = true;
  }
}

void VentanaDefHorario::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // Writes the boxes back with their own contents, so typing not yet applied survives a change of
  // language.
  if (e->type() == QEvent::LanguageChange) Mostrar(Pantalla());
}

// The boxes are read before the move, because Mostrar then overwrites them.
void VentanaDefHorario::Siguiente() { Mostrar(edicion_.Siguiente(Pantalla())); }
void VentanaDefHorario::Anterior() { Mostrar(edicion_.Anterior(Pantalla())); }

void VentanaDefHorario::Agregar() {
  // A refusal means the list is full; the boxes stay as they were and "Aplicar" is not touched.
  if (!edicion_.Agregar(Pantalla())) {
    ctx_.entorno.dialogos.MsgBox(
        TextoMaestros(MensajeMaestros::HorariosLlenos, ctx_.Idioma(), std::to_string(EdicionHorarios::kCapacidad)),
        Botones::Ok, "", Icono::Exclamacion);
    return;
  }
  Mostrar(edicion_.Mostrar());
  // A new schedule counts as a change even before anything is typed in it.
  aplicar_->setEnabled(true);
  descri_->setFocus();
}

void VentanaDefHorario::Eliminar() {
  const size_t l = Idioma(ctx_.Idioma());
  // The schedule on screen now is the one the question names.
  const int nombrado = edicion_.HorarioEnPantalla();
  Consultar(ctx_.entorno.dialogos,
            Mensaje{kEliminarPregunta[l], kEliminarTitulo[l], Botones::YesNo, Icono::Pregunta, kBotonNo},
            vida_.Mientras(preguntas_.Empezar([this, nombrado](Respuesta r) {
              // The answer may come after the operator has moved on. Asked about schedule 3 with
              // schedule 4 now on screen, a Yes deletes nothing.
              if (r != Respuesta::Yes || edicion_.HorarioEnPantalla() != nombrado) return;
              // Removes it from edicion_; "Aplicar" is enabled below because the file does not
              // know yet.
              edicion_.Eliminar();
              Mostrar(edicion_.Mostrar());
              aplicar_->setEnabled(true);
            })));
}

// Hands the boxes to edicion_, which reports whether they passed the check and whether the file
// was written; the two are separate answers. A schedule that fails the check keeps its text on
// screen and gets the focus on the field at fault.
void VentanaDefHorario::Aplicar(std::function<void(bool)> luego) {
  edicion_.Aplicar(EdicionDe(ctx_), Pantalla(),
                   vida_.Mientras(preguntas_.Empezar([this, luego](const EdicionHorarios::Aplicacion& a) {
                     PantallaHorario p = a.pantalla;
                     if (a.validado) Mostrar(p);  // the defaults it completed
                     else Foco(CheckSiFaltaAlgo(p));
                     const bool grabado = a.aplicado == EdicionHorarios::Aplicado::Grabado;
                     if (grabado) {
                       aplicar_->setEnabled(false);
                       // The employee editor's schedule list follows the new file.
                       if (auto* legajos = VentanaDeTipo<VentanaLegajos1>()) legajos->Refrescar();
                     }
                     // Last, because the caller may hide the window here. It hears true just when
                     // the file was written and the schedule on screen passed the check.
                     if (luego) luego(grabado && a.validado);
                   })));
}

// Once applied, "Aplicar" is disabled, so Cancelar hides the window without its question.
void VentanaDefHorario::Aceptar() {
  Aplicar([this](bool aplicado) {
    if (aplicado) Cancelar();
  });
}

// alOcultar runs after the window is hidden and not at all if it stays; the lambdas copy it
// because the answer may come after this call has returned.
void VentanaDefHorario::Cancelar(std::function<void()> alOcultar) {
  // A close from outside while a question of this window is up keeps it.
  if (preguntas_.Abiertas()) return;
  if (!aplicar_->isEnabled()) return Ocultar(alOcultar);
  const size_t l = Idioma(ctx_.Idioma());
  Consultar(ctx_.entorno.dialogos, Mensaje{kModificados[l], kTituloDefinicion[l], Botones::YesNoCancel, Icono::Pregunta},
            vida_.Mientras(preguntas_.Empezar([this, alOcultar](Respuesta r) {
              if (r == Respuesta::Cancel) return;
              // Yes applies first, and the hiding waits for that callback because applying may
              // itself take time to answer.
              if (r == Respuesta::Yes && aplicar_->isEnabled())
                return Aplicar([this, alOcultar](bool) { Ocultar(alOcultar); });
              // Reached by No, and by Yes when nothing is left to apply.
              Ocultar(alOcultar);
            })));
}

// Saves nothing: turning "Aplicar" off drops the mark of pending changes. The callback goes last
// because closeEvent uses it to dispose of the window.
void VentanaDefHorario::Ocultar(const std::function<void()>& alOcultar) {
  aplicar_->setEnabled(false);
  conservarPosicion_ = false;
  hide();
  if (alOcultar) alOcultar();
}

// Esc hides the window but keeps it for the next opening, unlike the close box, which disposes of
// it.
void VentanaDefHorario::reject() { Cancelar(); }

void VentanaDefHorario::closeEvent(QCloseEvent* e) {
  // Cancelar does the hiding, perhaps after a question, so Qt must not close the window now.
  // deleteLater waits for the event loop, as handlers of this window are still running.
  e->ignore();
  // Closed by its close box the window is unloaded: the next opening reads
  // the file again.
  Cancelar([this] { deleteLater(); });
}

bool VentanaDefHorario::eventFilter(QObject* objeto, QEvent* e) {
  auto* caja = qobject_cast<QLineEdit*>(objeto);
  if (caja == nullptr) return QDialog::eventFilter(objeto, e);
  if (e->type() == QEvent::FocusIn) {
    // Queued so that it runs after the focus change: a selection made right here would be undone
    // by the mouse press that gave the focus, or by the caret Enfocar sets next.
    QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  GrupoCajas g = GrupoCajas::Aplicar;
  int i = -1;
  // Finds the group and index of the box by comparing pointers; i stays -1 until the match and
  // then stops the inner loops.
  for (GrupoCajas grupo : {GrupoCajas::Horafich, GrupoCajas::ExtraFich, GrupoCajas::ExtraTole, GrupoCajas::Tole})
    for (int k = 0; k < kCamposFichada && i < 0; ++k)
      if (Caja(grupo, k) == caja) {
        g = grupo;
        i = k;
      }
  if (i < 0) return false;
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  // F2 clears the day of the focused box and F3 copies the day before into it, in the entry and
  // exit boxes only. If the rule reports no change, the boxes and "Aplicar" are left alone, but
  // the key is still consumed.
  if (g == GrupoCajas::Horafich && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
    PantallaHorario p = Pantalla();
    const int dia = i / kCamposDia;
    if (tecla == Qt::Key_F2 ? BorrarDia(p, dia) : RepetirDia(p, dia)) {
      Mostrar(p);
      aplicar_->setEnabled(true);
      // Back to the first box of the day: day 2 starts at box 2 * kCamposDia.
      Enfocar(Destino{GrupoCajas::Horafich, dia * kCamposDia, Caret::Fin});
    }
    return true;
  }
  Tecla t;
  switch (tecla) {
    case Qt::Key_Left: t = Tecla::Izquierda; break;
    case Qt::Key_Right: t = Tecla::Derecha; break;
    case Qt::Key_Up: t = Tecla::Arriba; break;
    case Qt::Key_Down: t = Tecla::Abajo; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: t = Tecla::Enter; break;
    // Other keys, digits included, go on to the box and reach Tecleado through textEdited.
    default: return false;
  }
  const auto destino = MoverConTecla(g, i, t, caja->cursorPosition(), static_cast<int>(caja->text().size()));
  // With no destination an arrow is left to the box, which moves its own cursor; Enter is
  // swallowed so that it does not reach the dialog.
  if (!destino) return t == Tecla::Enter;
  Enfocar(*destino);
  return true;
}

// A window hidden by "Cancelar" comes back as the same object with its edicion_; after the close
// box a new one is built and reads the file.
void MenuDefHorario(ContextoMaestrosUi& contexto) { MostrarUnica<VentanaDefHorario>(contexto); }

}  // namespace vw
