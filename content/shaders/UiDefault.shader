{"format":"shader/1","name":"UI/Default","queue":3000,"tags":{"Queue":"Transparent"},"props":{"_Color":["color",[1,1,1,1]],"_MainTex":["texture","white"]}}
