// The page's modal boxes over the windows, and the controls the options window holds. A box
// answers the program through web_box_answered; the newest box is in front and takes the keys.
mergeInto(LibraryManager.library, {
  $Boxes__deps: ['$Page'],
  $Boxes__postset: 'Boxes.init();',
  $Boxes: {
    mrOk: 1,
    mrCancel: 2,
    icons: ['\u26a0', '\u26d4', '\u2139', '?'],

    init: function() {
      Page.boxKey = Boxes.key;
    },

    open: function(id, caption, body, icon, buttons, escape, input) {
      var shade = document.createElement('div');
      shade.className = 'zv-shade';
      var frame = document.createElement('div');
      frame.className = 'zv-box';
      frame.setAttribute('role', 'dialog');
      frame.setAttribute('aria-modal', 'true');
      var bar = document.createElement('div');
      bar.className = 'zv-caption';
      var title = document.createElement('span');
      title.className = 'zv-title';
      title.textContent = caption;
      var close = document.createElement('button');
      close.className = 'zv-close';
      close.title = 'Закрыть';
      close.textContent = '\u00d7';
      bar.append(title, close);
      var content = document.createElement('div');
      content.className = 'zv-box-content';
      if (icon >= 0) {
        var mark = document.createElement('span');
        mark.className = 'zv-box-icon';
        mark.textContent = Boxes.icons[icon];
        content.appendChild(mark);
      }
      var text = document.createElement('div');
      text.className = 'zv-box-text';
      text.textContent = body;
      content.appendChild(text);
      var field = null;
      if (input !== null) {
        field = document.createElement('input');
        field.type = 'text';
        field.className = 'zv-box-input';
        field.value = input;
        text.appendChild(field);
      }
      var row = document.createElement('div');
      row.className = 'zv-box-buttons';
      var box = {id: id, shade: shade, field: field, buttons: buttons, escape: escape};
      buttons.forEach((button, index) => {
        var element = document.createElement('button');
        // A toolkit's "&" marks the key of a button; "&&" is an "&" of its text.
        element.textContent = button.text.replace(/&(&?)/g, '$1');
        if (index === 0) element.className = 'zv-default';
        element.addEventListener('click', () => Boxes.answer(box, button.result));
        row.appendChild(element);
        button.element = element;
      });
      close.addEventListener('click', () => Boxes.answer(box, Boxes.mrCancel));
      frame.append(bar, content, row);
      shade.appendChild(frame);
      shade.style.zIndex = 1000 + Page.boxes.length;
      (document.getElementById('zorvanta-desk') || document.body).appendChild(shade);
      Page.boxes.push(box);
      if (field !== null) {
        field.focus();
        field.select();
      } else if (buttons.length > 0) {
        buttons[0].element.focus();
      }
      document.title = caption;
    },

    remove: function(box) {
      var index = Page.boxes.indexOf(box);
      if (index < 0) return;
      Page.boxes.splice(index, 1);
      box.shade.remove();
      var front = Page.boxes.length > 0 ? Page.boxes[Page.boxes.length - 1] : null;
      if (front !== null) {
        (front.field || (front.buttons[0] && front.buttons[0].element) || front.shade).focus();
      } else {
        var w = Page.frontWindow();
        if (w !== null) w.canvas.focus({preventScroll: true});
        Page.showTitle();
      }
    },

    answer: function(box, result) {
      if (Page.boxes.indexOf(box) < 0) return;
      var text = box.field !== null ? box.field.value : '';
      Boxes.remove(box);
      Page.withString(text, (pointer) => Module['_web_box_answered'](box.id, result, pointer));
      Page.schedulePump();
    },

    // Enter presses the first button (OK in an input box), Esc gives the box's escape answer.
    key: function(box, e) {
      if (e.code === 'Enter' || e.code === 'NumpadEnter') {
        e.preventDefault();
        if (box.buttons.length > 0) Boxes.answer(box, box.buttons[0].result);
      } else if (e.code === 'Escape') {
        e.preventDefault();
        Boxes.answer(box, box.escape);
      }
    },

    // ---- controls ----

    place: function(element, windowId, left, top, width, height, fontSize, bold, color) {
      var w = Page.windows[windowId];
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
      // Points on a screen of 96 dots an inch.
      element.style.fontSize = (fontSize * 96 / 72) + 'px';
      element.style.fontWeight = bold ? 'bold' : 'normal';
      element.style.color = Boxes.color(color);
      w.client.appendChild(element);
      // The page's controls keep their size: a window that holds them stays a window.
      w.frame.querySelector('.zv-full').style.display = 'none';
    },

    // 0x00BBGGRR as CSS.
    color: function(value) {
      var r = value & 0xff, g = (value >> 8) & 0xff, b = (value >> 16) & 0xff;
      return 'rgb(' + r + ',' + g + ',' + b + ')';
    },
  },

  web_open_box__deps: ['$Boxes'],
  web_open_box: function(id, caption, text, icon, buttons, escape) {
    Boxes.open(id, UTF8ToString(caption), UTF8ToString(text), icon,
               JSON.parse(UTF8ToString(buttons)), escape, null);
  },

  web_open_input_box__deps: ['$Boxes'],
  web_open_input_box: function(id, caption, prompt, text) {
    Boxes.open(id, UTF8ToString(caption), UTF8ToString(prompt), -1,
               [{text: 'OK', result: Boxes.mrOk}, {text: 'Cancel', result: Boxes.mrCancel}],
               Boxes.mrCancel, UTF8ToString(text));
  },

  web_remove_box__deps: ['$Boxes'],
  web_remove_box: function(id) {
    var box = Page.boxes.find((b) => b.id === id);
    if (box) Boxes.remove(box);
  },

  // Presses Enter or Esc in the box in front, as the person at it would.
  web_press_box_key__deps: ['$Boxes'],
  web_press_box_key: function(enter) {
    if (Page.boxes.length === 0) return;
    var box = Page.boxes[Page.boxes.length - 1];
    Boxes.key(box, {code: enter ? 'Enter' : 'Escape', preventDefault: () => {}});
  },

  // An edit with a button that drops the whole list of choices under it; the arrow keys in
  // the edit step through the choices, as a toolkit's editable drop-down list does.
  web_open_combo_box__deps: ['$Boxes'],
  web_open_combo_box: function(id, windowId, left, top, width, height, fontSize, bold, color) {
    var input = document.createElement('input');
    input.type = 'text';
    input.className = 'zv-combo';
    input.autocomplete = 'off';
    input.spellcheck = false;
    var drop = document.createElement('button');
    drop.className = 'zv-combo-drop';
    drop.tabIndex = -1;
    drop.textContent = '\u25be';
    var list = document.createElement('div');
    list.className = 'zv-combo-list';
    list.style.display = 'none';
    var holder = document.createElement('div');
    holder.className = 'zv-control zv-combo-holder';
    holder.append(input, drop, list);
    Boxes.place(holder, windowId, left, top, width, height, fontSize, bold, color);
    var control = {holder: holder, input: input, list: list, items: [], itemHeight: 0};
    var changed = () => {
      Module['_web_control_changed'](id);
      Page.schedulePump();
    };
    control.choose = (index) => {
      list.style.display = 'none';
      if (index < 0 || index >= control.items.length) return;
      input.value = control.items[index];
      changed();
    };
    input.addEventListener('input', changed);
    input.addEventListener('keydown', (e) => {
      if (e.code !== 'ArrowDown' && e.code !== 'ArrowUp') return;
      e.preventDefault();
      var at = control.items.indexOf(input.value);
      var next = e.code === 'ArrowDown' ? Math.min(at + 1, control.items.length - 1) :
                                          Math.max(at - 1, 0);
      if (next !== at) control.choose(next);
    });
    drop.addEventListener('mousedown', (e) => e.preventDefault());
    drop.addEventListener('click', () => {
      list.style.display = list.style.display === 'none' ? '' : 'none';
      input.focus();
    });
    input.addEventListener('blur', () => { list.style.display = 'none'; });
    Page.controls[id] = control;
  },

  web_set_combo_items__deps: ['$Boxes'],
  web_set_combo_items: function(id, items) {
    var control = Page.controls[id];
    control.items = JSON.parse(UTF8ToString(items));
    control.list.replaceChildren(...control.items.map((item, index) => {
      var row = document.createElement('div');
      row.className = 'zv-combo-item';
      row.textContent = item;
      if (control.itemHeight > 0) row.style.height = row.style.lineHeight = control.itemHeight + 'px';
      // Before the edit loses the focus to it, which would close the list.
      row.addEventListener('mousedown', (e) => {
        e.preventDefault();
        control.choose(index);
      });
      return row;
    }));
  },

  web_set_combo_item_height__deps: ['$Boxes'],
  web_set_combo_item_height: function(id, pixels) {
    var control = Page.controls[id];
    control.itemHeight = pixels;
    for (var row of control.list.children) row.style.height = row.style.lineHeight = pixels + 'px';
  },

  web_combo_text__deps: ['$Boxes'],
  web_combo_text: function(id) {
    var text = Page.controls[id].input.value;
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  web_set_combo_text__deps: ['$Boxes'],
  web_set_combo_text: function(id, text) {
    Page.controls[id].input.value = UTF8ToString(text);
  },

  web_open_check_box__deps: ['$Boxes'],
  web_open_check_box: function(id, windowId, left, top, width, height, fontSize, bold, color) {
    var label = document.createElement('label');
    label.className = 'zv-control zv-check';
    var box = document.createElement('input');
    box.type = 'checkbox';
    var caption = document.createElement('span');
    label.append(box, caption);
    Boxes.place(label, windowId, left, top, width, height, fontSize, bold, color);
    Page.controls[id] = {holder: label, input: box, caption: caption};
  },

  web_check_box_checked__deps: ['$Boxes'],
  web_check_box_checked: function(id) {
    return Page.controls[id].input.checked ? 1 : 0;
  },

  web_set_check_box__deps: ['$Boxes'],
  web_set_check_box: function(id, checked, caption, color) {
    var control = Page.controls[id];
    control.input.checked = !!checked;
    control.caption.textContent = UTF8ToString(caption);
    control.holder.style.backgroundColor = Boxes.color(color);
  },

  web_remove_control__deps: ['$Boxes'],
  web_remove_control: function(id) {
    var control = Page.controls[id];
    if (!control) return;
    control.holder.remove();
    delete Page.controls[id];
  },
});
